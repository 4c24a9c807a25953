// Month lists in two columns: the value of months 9, 10 and 100 stands in one place, under
// the heading's second column; and the units of page 310 stand next to their fields.

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include "core/credit/credit_dialogs.h"
#include "core/credit/month_lists.h"
#include "gui/forms/dialog_host.h"
#include "gui/forms/form_view.h"
#include "gui/forms/message_box_dialogue.h"
#include "gui/forms/two_columns.h"

using namespace domora;
using namespace domora::gui;

// Checks form layout by measuring what is painted and where widgets stand. One test fills list 300
// with month lines, grabs its viewport at two scroll positions and compares the value areas pixel
// by pixel, then compares the right edge of the heading's text with that of the values. The other
// opens the credit wizard's first page in a DialogHost and compares the geometry of fields and
// unit labels. Both take their rows from a _data function and wait for the exposed window before
// they measure. The metatype declaration lets MonthListStyle travel through those rows to QFETCH.
Q_DECLARE_METATYPE(domora::MonthListStyle)

namespace {

constexpr std::array<ControlSpec, 2> kMonthList{{
    {.number = 3022,
     .kind = ControlKind::Caption,
     .label = "Monat:                   Zinssatz:",
     .row = 0,
     .twoColumns = true},
    {.number = 300, .kind = ControlKind::List, .row = 1, .rows = 8, .twoColumns = true},
}};

// The right end of the dark pixels of a line, in the list's coordinates.
int rightEndOfText(const QImage& image, const QRect& line) {
    // Scans pixel columns from the right, so the first column holding a dark pixel is the end of
    // the text. The line must be given in image pixels, and the text must be dark on a light
    // ground: greys of 128 and above count as background.
    for (int x = line.right(); x >= line.left(); --x)
        for (int y = line.top(); y <= line.bottom(); ++y)
            if (qGray(image.pixel(x, y)) < 128)
                return x;
    return -1;
}

} // namespace

class TwoColumnsTest : public QObject {
    Q_OBJECT
private slots:
    void valuesStandInOneColumn_data() {
        QTest::addColumn<MonthListStyle>("style");
        QTest::addColumn<int>("value");
        QTest::newRow("rates") << MonthListStyle::Rates << 825;
        QTest::newRow("mortgage repayments") << MonthListStyle::MortgageRepayments << 5000;
        QTest::newRow("building-society repayments")
            << MonthListStyle::BuildingSavingsRepayments << 5000;
    }
    void valuesStandInOneColumn() {
        QFETCH(MonthListStyle, style);
        QFETCH(int, value);
        FormView view(kMonthList);
        Form form;
        form.setLines(300, monthListLines(style, filledMonthList(value), 120));
        // With no line selected, no highlight can make one line's pixels differ from another's.
        form.setSelected(300, -1);
        view.load(form);
        view.resize(view.sizeHint());
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        auto* list = qobject_cast<QListWidget*>(view.control(300));
        QVERIFY(list);

        // Month 9 and 10 in sight together, then month 100.
        list->scrollToItem(list->item(4), QAbstractItemView::PositionAtTop);
        QImage top = list->viewport()->grab().toImage();
        const QRect line9 = list->visualItemRect(list->item(8));
        const QRect line10 = list->visualItemRect(list->item(9));
        list->scrollToItem(list->item(99), QAbstractItemView::PositionAtTop);
        QImage bottom = list->viewport()->grab().toImage();
        const QRect line100 = list->visualItemRect(list->item(99));
        const qreal dpr = top.devicePixelRatio();
        auto scaled = [dpr](const QRect& r) {
            return QRect((QPointF(r.topLeft()) * dpr).toPoint(), (QSizeF(r.size()) * dpr).toSize());
        };
        // Right of the widest month, every line of the same value is painted alike.
        const int monthEnd =
            int((kColumnTextMargin + list->fontMetrics().horizontalAdvance(QStringLiteral("0000"))) *
                dpr);
        auto valueOf = [&](const QImage& image, const QRect& line) {
            const QRect l = scaled(line);
            return image.copy(l.left() + monthEnd, l.top(), l.width() - monthEnd, l.height());
        };
        // Months of one, two and three digits are compared because a value that merely followed
        // the month's text would shift with its width. Equal images mean the same value at the
        // same offset.
        QCOMPARE(valueOf(top, line10), valueOf(top, line9));
        QCOMPARE(valueOf(bottom, line100), valueOf(top, line9));

        // The heading's second column ends where the values end.
        const int valueEnd = rightEndOfText(top, scaled(line9));
        // Rejects the -1 that stands for a line without dark pixels.
        QVERIFY(valueEnd > 0);
        auto* heading = dynamic_cast<TwoColumnCaption*>(view.control(3022));
        QVERIFY(heading);
        QCOMPARE(heading->first()->text(), QStringLiteral("Monat:"));
        QCOMPARE(heading->second()->text(), QStringLiteral("Zinssatz:"));
        const QImage label = heading->second()->grab().toImage();
        const int labelEnd = rightEndOfText(label, label.rect());
        // The label and the list's viewport have different origins, so both are mapped to the view
        // and subtracted. The label's end is first divided by the ratio to get back to logical
        // pixels.
        const int labelEndInList =
            heading->second()->mapTo(&view, QPoint(int(labelEnd / dpr), 0)).x() -
            list->viewport()->mapTo(&view, QPoint(0, 0)).x();
        QVERIFY2(std::abs(labelEndInList - int(valueEnd / dpr)) <= 2,
                 qPrintable(QStringLiteral("heading ends at %1, values at %2")
                                .arg(labelEndInList)
                                .arg(valueEnd / dpr)));
    }

    // Page 310 has wide text fields above its figures: the units stay beside the figures.
    void unitsStandNextToTheirFields_data() {
        QTest::addColumn<int>("control");
        QTest::newRow("Bausparsumme DM") << int(BuildingSavingsControl::ContractSum);
        QTest::newRow("Auszahlungssatz %") << int(BuildingSavingsControl::PayoutRate);
        QTest::newRow("Mindestsparguthaben %") << int(BuildingSavingsControl::MinimumSavings);
    }
    void unitsStandNextToTheirFields() {
        QFETCH(int, control);
        MessageBoxDialogue port;
        // These locals are declared before the run and the host that work with them, so they are
        // destroyed after them.
        HelpContext help{0};
        WizardEnv env{port, help, {}};
        BuildingSavingsCredit credit;
        CreditDialogServices services;
        WizardRun run(makeCreditFirstPage(env, credit, services), WizardHooks{});
        DialogHost host(run, port);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        // Widgets are found by object name: the control number for a field, the same number with
        // "_unit" for its label.
        auto* field = host.findChild<QLineEdit*>(QString::number(control));
        auto* unit = host.findChild<QLabel*>(QString::number(control) + QStringLiteral("_unit"));
        auto* wide = host.findChild<QLineEdit*>(
            QString::number(int(BuildingSavingsControl::Society)));
        QVERIFY(field && unit && wide);
        // Without a much wider field on the page, the gap check below would pass even if units
        // were lined up behind the widest field.
        QVERIFY(wide->width() > field->width() + 50); // the case the layout must handle
        // A field at x 100 with width 80 and a unit at x 186 give a gap of 6. A negative gap means
        // that they overlap.
        const int gap = unit->x() - (field->x() + field->width());
        QVERIFY2(gap >= 0 && gap <= 12, qPrintable(QString::number(gap)));
        QCOMPARE(unit->y() + unit->height() / 2, field->y() + field->height() / 2);
    }
};

QTEST_MAIN(TwoColumnsTest)
#include "two_columns_test.moc"
