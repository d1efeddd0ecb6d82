// SPDX-License-Identifier: GPL-3.0-or-later
// Every window legible and whole on a light and on a dark palette, with the
// system font at its size and at 1.25 and 1.5 times it, as themes set them.
#include "app/files_to_add.h"
#include "scripted_message_boxes.h"
#include "ui/info/about_window.h"
#include "ui/info/help_window.h"
#include "ui/main/listing.h"
#include "ui/main/main_toolbar.h"
#include "ui/main/main_window.h"
#include "ui/start/progress_window.h"
#include "ui/start/splash_window.h"
#include "ui/start/wait_window.h"
#include "ui/toolkit/design_units.h"
#include "ui/toolkit/message_boxes.h"
#include "ui/toolkit/translations.h"
#include "ui/toolkit/wipe_texts.h"
#include "label_checks.h"
#include "test_dir.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QHash>
#include <QLabel>
#include <QListView>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QTranslator>
#include <QScopeGuard>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <QToolButton>

#include <cmath>
#include <functional>
#include <memory>

using namespace purgix;

namespace {

// A dark palette as dark themes give Fusion (qt6ct's "darker", KDE's
// Breeze Dark alike): light text on dark grounds.
QPalette DarkPalette()
{
    QPalette dark;
    const QColor window(53, 53, 53), base(35, 35, 35), text(230, 230, 230), disabled(127, 127, 127);
    dark.setColor(QPalette::Window, window);
    dark.setColor(QPalette::WindowText, text);
    dark.setColor(QPalette::Base, base);
    dark.setColor(QPalette::AlternateBase, window);
    dark.setColor(QPalette::Text, text);
    dark.setColor(QPalette::Button, window);
    dark.setColor(QPalette::ButtonText, text);
    dark.setColor(QPalette::BrightText, Qt::red);
    dark.setColor(QPalette::Highlight, QColor(42, 130, 218));
    dark.setColor(QPalette::HighlightedText, Qt::black);
    dark.setColor(QPalette::ToolTipBase, window);
    dark.setColor(QPalette::ToolTipText, text);
    dark.setColor(QPalette::Light, window.lighter(150));
    dark.setColor(QPalette::Midlight, window.lighter(125));
    dark.setColor(QPalette::Mid, window.darker(150));
    dark.setColor(QPalette::Dark, window.darker(200));
    dark.setColor(QPalette::Shadow, Qt::black);
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        dark.setColor(QPalette::Disabled, role, disabled);
    return dark;
}

double Luminance(QRgb colour)
{
    const auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(qRed(colour)) + 0.7152 * linear(qGreen(colour)) + 0.0722 * linear(qBlue(colour));
}

// The contrast ratio of two colours, as the accessibility guidelines
// reckon it: 1 (none) to 21 (black on white).
double Contrast(QRgb a, QRgb b)
{
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QRgb MostCommon(const QImage &image)
{
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y) | 0xFF000000];
    QRgb common = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            common = it.key();
        }
    }
    return common;
}

// How a text drawn on its ground stands out: the contrast of its strongest
// pixel (a glyph's core) against the ground, which covers most of it.
double TextContrast(QWidget *widget)
{
    const QImage image = widget->grab().toImage();
    const QRgb ground = MostCommon(image);
    double best = 1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            best = std::max(best, Contrast(image.pixel(x, y) | 0xFF000000, ground));
    return best;
}

// How a picture stands out from the ground it is drawn on: the contrast of
// its outline, the pixels of it that touch the ground, taken as their
// median, so that a picture whose edge melts into the ground fails
// however bright its inside.
double OutlineContrast(const QPixmap &picture, QRgb ground)
{
    const QImage image = picture.toImage().convertToFormat(QImage::Format_ARGB32);
    QList<double> edge;
    const auto opaque = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < image.width() && y < image.height() && qAlpha(image.pixel(x, y)) > 128;
    };
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (!opaque(x, y))
                continue;
            if (opaque(x - 1, y) && opaque(x + 1, y) && opaque(x, y - 1) && opaque(x, y + 1))
                continue;
            const QRgb pixel = image.pixel(x, y);
            // Composited on the ground as drawn.
            const double a = qAlpha(pixel) / 255.0;
            const QRgb shown = qRgb(int(qRed(pixel) * a + qRed(ground) * (1 - a)), int(qGreen(pixel) * a + qGreen(ground) * (1 - a)),
                                    int(qBlue(pixel) * a + qBlue(ground) * (1 - a)));
            edge << Contrast(shown, ground);
        }
    }
    if (edge.isEmpty())
        return 1;
    std::sort(edge.begin(), edge.end());
    return edge[edge.size() / 2];
}

// A translation of every text into a longer one, marked at both ends:
// what shows without the marks escaped translation; what is cut was not
// given room to grow.
class PseudoTranslator : public QTranslator {
public:
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *source, const char *disambiguation, int n) const override
    {
        Q_UNUSED(context);
        Q_UNUSED(disambiguation);
        Q_UNUSED(n);
        const QString text = QString::fromUtf8(source);
        return QStringLiteral("[[") + text + QString(int(text.size() * 0.4), u'~') + QStringLiteral("]]");
    }
};

// Texts the design shows as they are in every language: names, addresses.
bool NeverTranslated(const QString &text)
{
    static const QStringList names{QStringLiteral("Purgix"), QStringLiteral("purgix"), QStringLiteral("px"),
                                   QStringLiteral("32"), QStringLiteral("support@fernbeck.example"),
                                   QStringLiteral("www.fernbeck.example")};
    return names.contains(text) || !text.contains(QRegularExpression(QStringLiteral("[A-Za-z]")));
}

} // namespace

class ThemeTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void everyWindowIsLegibleAndWhole_data();
    void everyWindowIsLegibleAndWhole();
};

void ThemeTest::initTestCase()
{
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
}

void ThemeTest::everyWindowIsLegibleAndWhole_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("dark");
    QTest::addColumn<qreal>("fontScale");
    QTest::addColumn<QString>("language"); // "pseudo": every text longer, marked
    for (const char *window : {"main", "Help", "About", "splash", "Please Wait", "box", "progress"}) {
        for (const bool dark : {false, true}) {
            for (const qreal scale : {1.0, 1.25, 1.5})
                QTest::addRow("%s, %s, font %.2f", window, dark ? "dark" : "light", scale)
                    << QString::fromLatin1(window) << dark << scale << QStringLiteral("en");
        }
        for (const char *language : {"de", "fr", "pseudo"}) {
            for (const qreal scale : {1.0, 1.5})
                QTest::addRow("%s, %s, font %.2f", window, language, scale)
                    << QString::fromLatin1(window) << false << scale << QString::fromLatin1(language);
        }
    }
}

void ThemeTest::everyWindowIsLegibleAndWhole()
{
    QFETCH(QString, window);
    QFETCH(bool, dark);
    QFETCH(qreal, fontScale);
    QFETCH(QString, language);
    // The language as the program takes it from the desktop at its start.
    QLocale::setDefault(QLocale(language == QLatin1String("pseudo") ? QStringLiteral("en") : language));
    InstallTranslations();
    PseudoTranslator pseudo;
    if (language == QLatin1String("pseudo"))
        QCoreApplication::installTranslator(&pseudo);
    const QPalette systemPalette = QApplication::palette();
    const QFont systemFont = QApplication::font();
    QApplication::setPalette(dark ? DarkPalette() : QApplication::style()->standardPalette());
    // The desktop's font, 10 points as KDE's and qt6ct's usual, or larger;
    // the program makes its design's fonts from it as it starts.
    QFont desktop = systemFont;
    desktop.setPointSizeF(10 * fontScale);
    QApplication::setFont(desktop);
    UseDesignFonts();
    const auto restore = qScopeGuard([&] {
        QApplication::setFont(systemFont);
        QApplication::setPalette(systemPalette);
        QCoreApplication::removeTranslator(&pseudo);
        QLocale::setDefault(QLocale(QLocale::English));
        InstallTranslations();
    });

    // The main window lists the working folder: one with a name the
    // design's font shows whole in two lines, and a long one.
    TestDir listed;
    const QString twoLines = QStringLiteral("cmake_install.cmake");
    listed.createFile(twoLines, "");
    listed.createFile(QStringLiteral("a name far too long to show whole under its icon.txt"), "");
    const QString workingFolder = QDir::currentPath();
    const auto back = qScopeGuard([&] { QDir::setCurrent(workingFolder); });

    ScriptedMessageBoxes boxes;
    std::unique_ptr<QWidget> shown;
    if (window == QLatin1String("main")) {
        QDir::setCurrent(listed.path());
        shown = std::make_unique<MainWindow>(boxes);
    } else if (window == QLatin1String("Help")) {
        shown = std::make_unique<Help>();
    } else if (window == QLatin1String("About")) {
        shown = std::make_unique<UserAbout>();
    } else if (window == QLatin1String("splash")) {
        shown = std::make_unique<SplashWindow>();
    } else if (window == QLatin1String("Please Wait")) {
        shown = std::make_unique<WaitWindow>();
    } else if (window == QLatin1String("progress")) {
        shown = MakeProgressWindow(QCoreApplication::translate("purgix::FreeSpaceWipe", "Overwriting the free space of %1...")
                                           .arg(QStringLiteral("/media/stick"))
                                       + u'\n'
                                       + QCoreApplication::translate("purgix::FreeSpaceWipe", "%1 of %2 written")
                                             .arg(QStringLiteral("1.2 GB"), QStringLiteral("8 GB")),
                                   100, "progress");
    } else {
        auto box = std::make_unique<QMessageBox>();
        PrepareMessageBox(*box,
                          QCoreApplication::translate("purgix::ListWipe",
                                                      "Do you really want to permanently delete all files in the list?")
                              + ListSummary(2, 8192, 1),
                          MessageStyle::YesNoQuestion, ApplicationTitle);
        FitBoxToScreen(*box);
        shown = std::move(box);
    }
    shown->show();
    QVERIFY(QTest::qWaitForWindowExposed(shown.get()));

    // PURGIX_THEME_SHOTS=DIR keeps a picture of each row, to look at.
    if (const QString shots = qEnvironmentVariable("PURGIX_THEME_SHOTS"); !shots.isEmpty())
        shown->grab().save(shots + u'/' + QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'_') + QStringLiteral(".png"));
    QStringList faults;
    for (QLabel *label : shown->findChildren<QLabel *>()) {
        if (!label->isVisible() || label->text().isEmpty() || label->property("designColours").toBool())
            continue;
        const QString name = label->objectName().isEmpty() ? label->text().left(30) : label->objectName();
        const QRect room = label->contentsRect();
        if (label->wordWrap()) {
            if (label->heightForWidth(label->width()) > label->height())
                faults << name + QStringLiteral(": wrapped text taller than the label");
        } else if (label->text().contains(u'\n')) {
            // Lines as the label lays them out itself; a pixel over its room
            // is a rounding of the font's metrics, not a cut.
            const QSize needed = label->sizeHint() - QSize(label->margin() * 2, label->margin() * 2);
            if (needed.width() > label->width() + 1 || needed.height() > label->height() + 1)
                faults << name + QStringLiteral(": lines cut (%1 x %2 in %3 x %4)").arg(needed.width()).arg(needed.height()).arg(room.width()).arg(room.height());
        } else if (!label->text().contains(u'…')) {
            if (!GlyphsShowWhole(*label) || label->fontMetrics().horizontalAdvance(label->text()) > room.width())
                faults << name + QStringLiteral(": cut (%1 wide in %2; glyphs whole: %3)").arg(label->fontMetrics().horizontalAdvance(label->text())).arg(room.width()).arg(GlyphsShowWhole(*label));
        }
        if (const double contrast = TextContrast(label); contrast < 4.5)
            faults << name + QStringLiteral(": text contrast %1").arg(contrast, 0, 'f', 2);
    }
    for (QPushButton *button : shown->findChildren<QPushButton *>()) {
        if (button->isVisible() && !button->text().isEmpty()
            && button->fontMetrics().horizontalAdvance(button->text().remove(u'&')) > button->contentsRect().width())
            faults << button->text() + QStringLiteral(": button text cut");
    }
    // Every text went through translation: with the pseudo-translation each
    // shows its marks.
    if (language == QLatin1String("pseudo")) {
        QStringList texts{shown->windowTitle()};
        for (QLabel *label : shown->findChildren<QLabel *>()) {
            if (label->isVisible())
                texts << label->text();
        }
        for (QAbstractButton *button : shown->findChildren<QAbstractButton *>()) {
            if (button->isVisible())
                texts << button->text() << button->accessibleName();
        }
        for (QWidget *widget : shown->findChildren<QWidget *>()) {
            if (widget->isVisible())
                texts << widget->accessibleName() << widget->accessibleDescription();
        }
        for (const QString &text : texts) {
            if (!text.isEmpty() && !NeverTranslated(text) && !text.contains(QLatin1String("[[")))
                faults << QStringLiteral("not translated: ") + text.left(60);
        }
    }
    // The listing's names: as much of each shows at a larger font as at the
    // design's, each line within its cell.
    for (QListView *listing : shown->findChildren<QListView *>(QStringLiteral("ListView2"))) {
        QTRY_COMPARE_WITH_TIMEOUT(listing->model()->rowCount(), 2, 10000);
        for (int row = 0; row < listing->model()->rowCount(); ++row) {
            const QModelIndex index = listing->model()->index(row, 0);
            const QStringList lines = ListingDelegate::linesFor(index, listing->font());
            const QString name = index.data().toString();
            if (name == twoLines && lines.join(QString()) != name)
                faults << QStringLiteral("listing: %1 drawn as %2").arg(name, lines.join(u'|'));
            for (const QString &line : lines) {
                if (listing->fontMetrics().horizontalAdvance(line) > listing->visualRect(index).width())
                    faults << QStringLiteral("listing: line %1 wider than its cell").arg(line);
            }
        }
    }
    // The toolbar's pictures stand out from the toolbar.
    for (QToolButton *button : shown->findChildren<QToolButton *>()) {
        if (!button->isVisible() || button->icon().isNull())
            continue;
        const QRgb ground = button->palette().color(button->backgroundRole()).rgb();
        const double contrast = OutlineContrast(button->icon().pixmap(button->iconSize()), ground);
        if (contrast < 3)
            faults << button->accessibleName() + QStringLiteral(": picture contrast %1").arg(contrast, 0, 'f', 2);
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
}

QTEST_MAIN(ThemeTest)
#include "theme_test.moc"
