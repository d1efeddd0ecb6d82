// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLabel>

namespace purgix {

class Pace;

// The status bar's one text. When it does not fit, the path in it gives way
// in the middle ("…"), so that the file's name stays in view and no letter
// is ever cut in two; the whole text is its tooltip and what a
// screen reader reads. Screen readers are told of its changes at most four
// times a second: a wipe's stages change it faster, and each change is an
// event that a busy screen reader must get through before what it is to
// speak.
class StatusLine : public QLabel {
    Q_OBJECT
public:
    explicit StatusLine(const QString &text, QWidget *parent = nullptr);

    void setFullText(const QString &text);
    QString fullText() const { return m_fullText; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void showFitting();

    QString m_fullText;
    Pace *m_namePace;
};

} // namespace purgix
