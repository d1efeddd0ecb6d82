// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/info/about_window.h"

#include "ui/toolkit/design_units.h"
#include "platform/version.h"
#include "ui/toolkit/accessibility.h"

#include <QLabel>
#include <QShortcut>
#include <QPushButton>

namespace purgix {
namespace {

QLabel *productName(QWidget *parent, const char *name, const QRect &place, quint32 bgr)
{
    QLabel *label = PlaceLabel(parent, name, place, QStringLiteral("Purgix"));
    label->setFont(DesignFont(QStringLiteral("Arial"), 27.75, FontStyle::BoldItalic));
    label->setWordWrap(false);
    SetTextColour(label, bgr);
    return label;
}

} // namespace

UserAbout::UserAbout(QWidget *parent)
    // A dialog of its owner: a close box, no taskbar entry.
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    PlaceWindow(this, "UserAbout", tr("About"), QRect(1440, 1530, 3855, 3660));
    setAttribute(Qt::WA_DeleteOnClose);
    UseDesignGrey(this);
    // Escape closes it, as it closes a box.
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);

    // The white name over its grey copy, 120 twips down and to the right.
    // The grey copy is the white name's shadow: read once, not twice.
    MarkDecorative(productName(this, "Label1", TwipsRect(240, 240, 2175, 615), DesignColour::DarkGrey));
    QLabel *name = productName(this, "Label2", TwipsRect(120, 120, 2175, 615), 0x00FFFFFF);
    QLabel *version = PlaceLabel(this, "Label3", TwipsRect(2520, 360, 1215, 495), VersionCaption());

    QLabel *heading = PlaceLabel(this, "Label10", TwipsRect(120, 2040, 3615, 255), tr("Contact Fernbeck at:"),
                               Qt::AlignHCenter | Qt::AlignTop);
    heading->setFont(DesignFont(QStringLiteral("MS Sans Serif"), 8.25, FontStyle::Bold));
    const Qt::Alignment centred = Qt::AlignHCenter | Qt::AlignTop;
    const QList<QLabel *> contact{
        PlaceLabel(this, "Label11", TwipsRect(120, 2280, 3615, 510), tr("Fernbeck Software\nPurgix support"),
                   centred),
        PlaceLabel(this, "Label12", TwipsRect(120, 2760, 3615, 255), QStringLiteral("support@fernbeck.example"), centred),
        PlaceLabel(this, "Label13", TwipsRect(120, 3000, 3615, 255), QStringLiteral("www.fernbeck.example"), centred)};

    auto *close = new QPushButton(tr("Close"), this);
    close->setObjectName(QStringLiteral("Command1"));
    close->setGeometry(TwipsRect(1440, 3240, 975, 375));
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    // The window's texts take no focus: a screen reader hears them with the
    // button the keyboard lands on.
    QStringList contactLines;
    for (const QLabel *line : contact)
        contactLines << QString(line->text()).replace(u'\n', QStringLiteral(", "));
    close->setAccessibleDescription(name->text() + QStringLiteral(". ") + version->text() + QStringLiteral(". ")
                                    + heading->text() + u' ' + contactLines.join(QStringLiteral(", ")));
    // A translation longer than the design's texts: the window grows.
    GrowUntilTextsFit(this);
}

} // namespace purgix
