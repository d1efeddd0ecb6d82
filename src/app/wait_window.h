#pragma once

#include <QWidget>

class QLabel;

namespace purgix {

// The small "Please Wait" window of the command-line wipe.
class WaitWindow : public QWidget {
    Q_OBJECT
public:
    explicit WaitWindow(QWidget *parent = nullptr);

private:
    QLabel *m_label1;
};

} // namespace purgix
