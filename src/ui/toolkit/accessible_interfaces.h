// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The accessible interfaces the program gives its own objects in place of
// Qt's; made by the factory that InstallAccessibility installs.

#include <QAccessibleObject>
#include <QAccessibleWidget>

class QComboBox;

namespace purgix {

inline constexpr const char *BusyProperty = "purgixBusy";
inline constexpr const char *DecorativeProperty = "purgixDecorative";
inline constexpr const char *HoldsDecorationsProperty = "purgixHoldsDecorations";
inline constexpr const char *AnnouncedProperty = "purgixAnnounced";
inline constexpr const char *WholeTextProperty = "purgixWholeText";
inline constexpr const char *NoticeProperty = "purgixNotice";

// A window, or a widget holding decorations: its children without the
// decorations, and for a window, whether it is busy.
class FilteringAccessible : public QAccessibleWidget {
public:
    FilteringAccessible(QWidget *widget, QAccessible::Role role);

    QAccessible::State state() const override;
    QString text(QAccessible::Text t) const override;
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;

private:
    QList<QAccessibleInterface *> shownChildren() const;
};

// The application, called by the product's name rather than by the
// identifier the desktop knows it by.
class ApplicationAccessible : public QAccessibleApplication {
public:
    explicit ApplicationAccessible(QString name);
    QString text(QAccessible::Text t) const override;

private:
    QString m_name;
};

// Read-only plain text for screen readers: the whole of plainText(), with
// no places of characters on screen (what is shown may be less).
class PlainTextInterface : public QAccessibleTextInterface {
public:
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override;
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint &point) const override;
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int *startOffset, int *endOffset) const override;

protected:
    virtual QString plainText() const = 0;
};

// A drop-down box named by what it is for ("Drive"), with its choice as
// its value and as its text (what screen readers read as a box's choice),
// where Qt on Linux would name it by its choice (as it still is when it
// was given no name).
class NamedComboAccessible : public QAccessibleWidget, public PlainTextInterface {
public:
    explicit NamedComboAccessible(QComboBox *box);

    QString text(QAccessible::Text t) const override;
    void *interface_cast(QAccessible::InterfaceType type) override;
    QAccessible::State state() const override;
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;

    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;
    QStringList keyBindingsForAction(const QString &actionName) const override;

protected:
    QString plainText() const override;

private:
    QComboBox *box() const;
};

// A label whose whole text is its accessible name (it may show less), as
// plain text a screen reader can read and be told the changes of.
class AnnouncedLabelAccessible : public QAccessibleWidget, public PlainTextInterface {
public:
    explicit AnnouncedLabelAccessible(QWidget *label);

    QString text(QAccessible::Text t) const override;
    void *interface_cast(QAccessible::InterfaceType type) override;

protected:
    QString plainText() const override;
};

} // namespace purgix
