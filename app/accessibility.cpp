// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessibility.h"

#include "highcontrast.h"

#include <QDateTimeEdit>
#include <QLabel>
#include <QPalette>
#include <QStringList>
#include <cmath>

namespace Accessibility {

namespace {

// WCAG 2.1's linearisation of an sRGB channel (0 to 1).
double linear(double channel)
{
    return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

} // namespace

double relativeLuminance(const QColor &colour)
{
    const QColor rgb = colour.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) + 0.0722 * linear(rgb.blueF());
}

double contrastRatio(const QColor &a, const QColor &b)
{
    const double la = relativeLuminance(a), lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor readableOn(const QColor &colour, const QColor &background, double minimum)
{
    if (contrastRatio(colour, background) >= minimum)
        return colour;
    // Towards black on a background that black reads better on, towards white otherwise.
    const bool darken = contrastRatio(Qt::black, background) >= contrastRatio(Qt::white, background);
    const QColor hsl = colour.toHsl();
    const float hue = hsl.hslHueF(), saturation = hsl.hslSaturationF(), alpha = hsl.alphaF();
    const auto at = [&](float lightness) {
        return QColor::fromHslF(hue, saturation, lightness, alpha).toRgb();
    };
    // The lightness nearest the colour's own that reads: between it and the
    // end it moves towards, which reads whenever anything does.
    float reads = darken ? 0.0f : 1.0f;
    float fails = hsl.lightnessF();
    for (int step = 0; step < 24; ++step) {
        const float middle = (reads + fails) / 2;
        (contrastRatio(at(middle), background) >= minimum ? reads : fails) = middle;
    }
    // Rounding to 8-bit channels may take it back below the minimum.
    QColor result = at(reads);
    for (int nudge = 1; contrastRatio(result, background) < minimum && nudge <= 255; ++nudge)
        result = at(std::clamp(reads + (darken ? -1.0f : 1.0f) * float(nudge) / 255.0f, 0.0f, 1.0f));
    return result;
}

bool isDark(const QPalette &palette)
{
    return relativeLuminance(palette.color(QPalette::Active, QPalette::WindowText)) >
        relativeLuminance(palette.color(QPalette::Active, QPalette::Window));
}

bool followsSystemPalette(const QPalette &system)
{
    const QColor window = system.color(QPalette::Active, QPalette::Window).toRgb();
    const QColor text = system.color(QPalette::Active, QPalette::WindowText).toRgb();
    const bool blackOnWhite = window == QColor(Qt::white) && text == QColor(Qt::black);
    return isDark(system) || blackOnWhite || Platform::highContrastRequested();
}

void nameAfter(QLabel *label, QWidget *field)
{
    // Qt names a field after the label whose buddy it is, before the title
    // of the frame around it; the name is set as well, so that it stays
    // when the label is not the field's sibling.
    label->setBuddy(field);
    field->setAccessibleName(QString(label->text()).remove(u'&'));
}

QString dateFieldDescription(const QDateTimeEdit *field)
{
    // The parts, and an example date, in the order the field shows them.
    QStringList parts, example;
    for (int i = 0; i < field->sectionCount(); ++i) {
        switch (field->sectionAt(i)) {
        case QDateTimeEdit::DaySection:
            parts << QStringLiteral("ημέρα");
            example << QStringLiteral("15");
            break;
        case QDateTimeEdit::MonthSection:
            parts << QStringLiteral("μήνας");
            example << QStringLiteral("03");
            break;
        case QDateTimeEdit::YearSection:
            parts << QStringLiteral("έτος");
            example << QStringLiteral("1978");
            break;
        default:
            break;
        }
    }
    return QStringLiteral(
               "Ημερομηνία σε τρία μέρη: %1. Πληκτρολογήστε ολόκληρη την ημερομηνία, π.χ. %2 ή %3, "
               "με τετραψήφιο έτος. Με το πάνω και το κάτω βέλος αλλάζει η τιμή του μέρους, και με "
               "το αριστερό και το δεξί βέλος μετακινείστε στα άλλα μέρη.")
        .arg(parts.join(QStringLiteral(", ")), example.join(u'/'), example.join(QString()));
}

QString recordCount(int shown, int total)
{
    if (shown < total) {
        if (shown == 0)
            return QStringLiteral("Καμία εγγραφή δεν ταιριάζει στην αναζήτηση");
        return QStringLiteral("%1 από τις %2 εγγραφές").arg(shown).arg(total);
    }
    if (shown == 0)
        return QStringLiteral("Καμία εγγραφή");
    if (shown == 1)
        return QStringLiteral("1 εγγραφή");
    return QStringLiteral("%1 εγγραφές").arg(shown);
}

QString personRow(const QString &surname, const QString &name, const QString &idNumber)
{
    // The abbreviation in Greek letters, as a Greek voice reads it.
    return QStringLiteral("%1 %2, Α.Δ.Α.Τ. %3").arg(surname, name, idNumber);
}

} // namespace Accessibility
