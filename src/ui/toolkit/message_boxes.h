// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

class QMessageBox;

namespace purgix {

// Message box styles and answers, by their classic codes.
namespace MessageStyle {
constexpr int Ok = 0;
constexpr int Stop = 16;
constexpr int YesNoQuestion = 36;
constexpr int Exclamation = 48;
// Added to a Yes/No question: No is the default, what Enter answers.
constexpr int NoIsDefault = 256;
} // namespace MessageStyle

namespace MessageAnswer {
constexpr int Ok = 1;
constexpr int Yes = 6;
constexpr int No = 7;
} // namespace MessageAnswer

// The title a box bears when none is given.
inline const QString ApplicationTitle = QStringLiteral("Purgix");

// Modal message boxes. The windows ask through this, so that a test can
// record each box and answer it from a script instead of opening one.
class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;

    // Shows `text` (a carriage return alone breaks the line) with `style`
    // and returns the answer code.
    int show(const QString &text, int style, const QString &title = ApplicationTitle)
    {
        return present(text, style, title, {});
    }
    // The same with `details` (one line each) behind a button, in an area
    // that scrolls and can be copied from: a long list whose first lines
    // the box itself shows.
    int showWithDetails(const QString &text, int style, const QString &details)
    {
        return present(text, style, ApplicationTitle, details);
    }

    // A box blocks every other window of the program while it is up, and
    // the window manager's close requests to them are lost meanwhile. While
    // the caller holds user input itself (InputHold), its boxes may be
    // shown without blocking any window, so that such a request arrives.
    void setBlockingOtherWindows(bool blocking) { m_blockingOtherWindows = blocking; }

    // The window the boxes speak for: they open centred over it, as its
    // dialogs. None: they stand alone.
    void setOwnerWindow(QWidget *window) { m_owner = window; }

protected:
    virtual int present(const QString &text, int style, const QString &title, const QString &details) = 0;
    bool blockingOtherWindows() const { return m_blockingOtherWindows; }
    QWidget *ownerWindow() const { return m_owner; }

private:
    bool m_blockingOtherWindows = true;
    QPointer<QWidget> m_owner;
};

// Real boxes: QMessageBox, modal to the application, with the keyboard
// focus as soon as they appear, so that Return, Escape, Y and N answer them.
class QtMessageBoxes : public MessageBoxes {
protected:
    int present(const QString &text, int style, const QString &title, const QString &details) override;
};

// Sets up `box` for `style`: its icon, its buttons (Yes and No, Yes the
// default and Escape meaning No; or OK alone), the title and the text.
void PrepareMessageBox(QMessageBox &box, const QString &text, int style, const QString &title);

// Makes `box` fit the screen it will open on, with its buttons in sight: a
// text too long for it (a path of thousands of bytes, a long list) is
// shown shortened in the middle of its longest lines, and whole behind the
// box's details, where it scrolls and can be copied.
void FitBoxToScreen(QMessageBox &box);

// The text as it is laid out on screen: a carriage return alone becomes a
// line break. The text handed in is left as it was.
QString DisplayedText(const QString &text);

// `text` with invisible break opportunities (zero-width spaces) after each
// slash and within every long run without one, so that a long path wraps
// where it must and its last name stays in view. Only for drawing: what is
// read aloud or compared is the text without them.
QString WithBreakHints(const QString &text);

} // namespace purgix
