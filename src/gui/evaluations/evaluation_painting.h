#pragma once
// Painting of the liquidity, tax advantages and comparison windows in their logical pixels:
// free functions over a painter and the texts that core made, for the windows and for
// pictures alike.

#include <QFont>
#include <QRect>
#include <QSize>
#include <span>

#include "core/evaluations/evaluation_pages.h"
#include "core/evaluations/financing_comparison.h"

class QPainter;

namespace domora::gui {

// The logical size of each window's content and where its controls lie.
inline constexpr QSize kLiquidityCanvas{638, 418};
inline constexpr QRect kLiquidityScrollBar{184, 344, 432, 20};
inline constexpr QRect kLiquidityClose{290, 395, 40, 16};
inline constexpr QRect kLiquidityExport{516, 395, 100, 16};

inline constexpr QSize kTaxCanvas{638, 478};
inline constexpr QRect kTaxScrollBar{584, 64, 18, 136};
inline constexpr QRect kTaxClose{(638 - 96) / 2, 478 - 42, 96, 16};
inline constexpr QRect kTaxExport{502, 478 - 42, 100, 16};

// One row more than the old window: the effective rate of each financing.
inline constexpr QSize kComparisonCanvas{640, 465};
inline constexpr QRect kComparisonList{15 + 415, 15 + 45, 180, 95};
inline constexpr QRect kComparisonClose{280, 435, 20, 20};
inline constexpr QRect kComparisonExport{525, 435, 100, 20};

// The font of the windows' texts, in logical pixels.
QFont evaluationFont();

// The dotted gray of the dialogs' background (also around content that does not fill the
// window).
void paintDialogBackground(QPainter& p, const QRect& r);

void paintLiquidity(QPainter& p, const LiquidityPage& page);

// Without values (the household or property is no longer picked) only frame and headings.
void paintTaxAdvantages(QPainter& p, const TaxHeadings& headings, const TaxWindowPage* values);

// The box of column i's name, in the window's logical pixels.
QRect comparisonNameBox(int column);
// A column's name as it fits its box: names that differ only at their end stay apart, for
// the middle is left out rather than the end.
QString comparisonNameShown(const QFont& font, const ComparisonColumn& column);

// Without a header (nothing picked) the upper panel shows its labels only.
void paintComparison(QPainter& p, const ComparisonHeader* header,
                     std::span<const ComparisonColumn> columns);

} // namespace domora::gui
