#include "ui/info/about_window.h"

#include "platform/design_units.h"
#include "platform/version.h"

#include <QLabel>
#include <QPushButton>

namespace purgix {
namespace {

QLabel *addLabel(QWidget *parent, const char *name, const QRect &place, const QString &text,
                 Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(place);
    label->setAlignment(alignment);
    label->setWordWrap(true);
    return label;
}

QLabel *productName(QWidget *parent, const char *name, const QRect &place, quint32 bgr)
{
    QLabel *label = addLabel(parent, name, place, QStringLiteral("Purgix"));
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(27.75);
    font.setBold(true);
    font.setItalic(true);
    label->setFont(font);
    label->setWordWrap(false);
    QPalette colours = label->palette();
    colours.setColor(QPalette::WindowText, BgrColor(bgr));
    label->setPalette(colours);
    return label;
}

} // namespace

UserAbout::UserAbout(QWidget *parent)
    // A dialog of its owner: a close box, no taskbar entry.
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("UserAbout"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("About"));
    const QRect design = TwipsRect(1440, 1530, 3855, 3660);
    move(design.topLeft());
    setFixedSize(design.size());

    // The white name over its grey copy, 120 twips down and to the right.
    productName(this, "Label1", TwipsRect(240, 240, 2175, 615), 0x00808080);
    productName(this, "Label2", TwipsRect(120, 120, 2175, 615), 0x00FFFFFF);
    addLabel(this, "Label3", TwipsRect(2520, 360, 1215, 495), VersionCaption());

    QLabel *heading = addLabel(this, "Label10", TwipsRect(120, 2040, 3615, 255), QStringLiteral("Contact Fernbeck at:"),
                               Qt::AlignHCenter | Qt::AlignTop);
    QFont headingFont(QStringLiteral("MS Sans Serif"));
    headingFont.setPointSizeF(8.25);
    headingFont.setBold(true);
    heading->setFont(headingFont);
    const Qt::Alignment centred = Qt::AlignHCenter | Qt::AlignTop;
    addLabel(this, "Label11", TwipsRect(120, 2280, 3615, 510), QStringLiteral("Fernbeck Software\nPurgix support"),
             centred);
    addLabel(this, "Label12", TwipsRect(120, 2760, 3615, 255), QStringLiteral("support@fernbeck.example"), centred);
    addLabel(this, "Label13", TwipsRect(120, 3000, 3615, 255), QStringLiteral("www.fernbeck.example"), centred);

    auto *close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("Command1"));
    close->setGeometry(TwipsRect(1440, 3240, 975, 375));
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
}

} // namespace purgix
