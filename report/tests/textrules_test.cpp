// SPDX-License-Identifier: GPL-3.0-or-later
// The declaration text on its dotted rules, as the rendered page shows it:
// every line stands the same distance above a rule, whatever its font and
// size, and a line too tall for one pitch takes two rather than cross the
// rule of the line above.
#include "report/composition.h"
#include "report/pagefont.h"
#include "samplepage.h"

#include <QPainter>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <vector>

namespace {

constexpr int kDpi = 300;
constexpr double kMmPerUnit = 25.4 / 96;

int bandY(double u)
{
    return int(std::lround((10 + u * kMmPerUnit) * kDpi / 25.4));
}
int bandX(double u)
{
    return int(std::lround((10 + u * kMmPerUnit) * kDpi / 25.4));
}

struct RulesCase
{
    const char *name;
    const char *family; // null: the page's own font
    int points;
    int lines;
    int largeLine = -1; // its number from 0, in largePoints
    int largePoints = 0;
};

QFont font(const char *family, int points)
{
    if (!family)
        return pageFont(points);
    QFont f(QString::fromLatin1(family));
    f.setPointSize(points);
    return f;
}

// Capitals and figures: the lowest ink of each line is its baseline.
std::unique_ptr<QTextDocument> ruledText(const RulesCase &c)
{
    auto doc = std::make_unique<QTextDocument>();
    const QFont plain = font(c.family, c.points);
    doc->setDefaultFont(plain);
    QTextCursor cursor(doc.get());
    for (int i = 0; i < c.lines; ++i) {
        if (i > 0)
            cursor.insertBlock();
        QTextCharFormat format;
        format.setFont(i == c.largeLine ? font(c.family, c.largePoints) : plain);
        cursor.insertText(QStringLiteral("ΓΡΑΜΜΗ ΑΡΙΘΜΟΣ %1 ΤΟΥ ΚΕΙΜΕΝΟΥ").arg(i + 1), format);
    }
    return doc;
}

// Rows of dark ink in the text area, grouped into one run a line.
std::vector<std::pair<int, int>> inkLines(const QImage &image)
{
    std::vector<std::pair<int, int>> runs;
    bool inRun = false;
    for (int y = bandY(560); y < bandY(825); ++y) {
        bool dark = false;
        for (int x = bandX(20); x < bandX(690) && !dark; ++x)
            dark = qGray(image.pixel(x, y)) < 128;
        if (dark && !inRun)
            runs.emplace_back(y, y);
        if (dark)
            runs.back().second = y;
        inRun = dark;
    }
    return runs;
}

void PrintTo(const RulesCase &c, std::ostream *os)
{
    *os << c.name;
}

class TextOnRulesTest : public testing::TestWithParam<RulesCase>
{ };

TEST_P(TextOnRulesTest, EveryLineStandsTheSameDistanceAboveARule)
{
    const RulesCase &c = GetParam();
    const auto text = ruledText(c);
    const PageTemplate page = filledPage();
    const DeviceGeometry device{kDpi, kDpi, {}};
    std::vector<int> rules;
    int drawn = 0;
    for (const PageOp &op : composePage(page, text.get(), device).ops) {
        if (const auto *line = std::get_if<LineOp>(&op); line && line->pen == ShapePen::DottedSilver)
            rules.push_back(line->from.y());
        if (const auto *area = std::get_if<DocumentOp>(&op))
            drawn = area->lineCount;
    }
    std::sort(rules.begin(), rules.end());
    ASSERT_EQ(rules.size(), 20u);

    QImage image = sheetImage(kDpi);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        paintPage(painter, page, text.get());
    }
    const auto lines = inkLines(image);
    // As many lines as the rules hold: one rule each for small text, two
    // for the large line; and each of them on the page.
    EXPECT_GE(drawn, std::min(c.lines, c.largeLine < 0 ? (c.points > 8 ? 18 : 20) : 19));
    ASSERT_EQ(int(lines.size()), drawn);

    std::vector<int> gaps;
    int previousRule = bandY(560);
    for (const auto &[top, bottom] : lines) {
        const auto rule = std::upper_bound(rules.begin(), rules.end(), bottom);
        ASSERT_NE(rule, rules.end());
        gaps.push_back(*rule - bottom);
        // The rule of the line above is not crossed (within the ascent's allowance).
        EXPECT_GE(top, previousRule - 1) << "line at " << top;
        previousRule = *rule;
    }
    const auto [least, most] = std::minmax_element(gaps.begin(), gaps.end());
    EXPECT_LE(*most - *least, 1) << "gaps from " << *least << " to " << *most << " px";
    EXPECT_GT(*least, 0);                // above the rule, not on it
    EXPECT_LT(*most, 0.6 * kDpi / 25.4); // and near it
}

INSTANTIATE_TEST_SUITE_P(Texts, TextOnRulesTest,
                         testing::Values(RulesCase{"PageFont8", nullptr, 8, 20},
                                         RulesCase{"Serif10", "DejaVu Serif", 10, 20},
                                         RulesCase{"Sans7", "Liberation Sans", 7, 24},
                                         RulesCase{"OneLargeLine", nullptr, 8, 20, 6, 14}),
                         [](const testing::TestParamInfo<RulesCase> &info) { return info.param.name; });

} // namespace
