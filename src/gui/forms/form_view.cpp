#include "gui/forms/form_view.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionFrame>

#include "core/base/notation.h"

namespace domora::gui {

namespace {

QString text(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

int defaultWidth(ControlKind kind) {
    switch (kind) {
    case ControlKind::Text:
        return 30;
    case ControlKind::Number:
    case ControlKind::Total:
        return 12;
    case ControlKind::Date:
        return 10;
    case ControlKind::Postcode:
        return 6;
    default:
        return 0;
    }
}

QString nameOf(int number, const char* suffix = "") {
    return QString::number(number) + QLatin1String(suffix);
}

// Labels at the left edge line up there, as in a printed form; a label inside the form
// ("=", "à") stands next to its field.
Qt::Alignment labelAlignment(int gridColumn) {
    return (gridColumn == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter;
}

} // namespace

FormView::FormView(std::span<const ControlSpec> controls, QWidget* parent) : QWidget(parent) {
    auto* grid = new QGridLayout(this);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(6);
    int lastColumn = 0;
    int lastRow = 0;
    for (const ControlSpec& spec : controls) {
        build(spec, grid);
        lastColumn = std::max(lastColumn, 3 * spec.column + 2);
        lastRow = std::max(lastRow, spec.row);
    }
    // Keep the fields packed to the left and top when the window grows.
    grid->setColumnStretch(lastColumn + 1, 1);
    grid->setRowStretch(lastRow + 1, 1);
}

int FormView::fieldWidth(const ControlSpec& spec, const QWidget* field) const {
    const int chars = spec.widthChars > 0 ? spec.widthChars : defaultWidth(spec.kind);
    const QFontMetrics fm = field->fontMetrics();
    const QSize content(fm.horizontalAdvance(QString(chars, QLatin1Char('0'))), fm.height());
    QStyleOptionFrame option;
    option.initFrom(field);
    option.lineWidth = field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, field);
    // Room for the line edit's own text margins as well.
    return field->style()
        ->sizeFromContents(QStyle::CT_LineEdit, &option, content + QSize(6, 0), field)
        .width();
}

void FormView::placeField(const ControlSpec& spec, const Entry& entry, QGridLayout* grid) {
    const int base = 3 * spec.column;
    const int fieldCell = base + 1;
    const auto key = (static_cast<quint64>(spec.row) << 32) | static_cast<quint32>(fieldCell);
    if (QWidget* first = cellField_.value(key)) {
        // A second field in the cell: both go into a row, left to right.
        QHBoxLayout* row = cellRow_.value(key);
        if (!row) {
            grid->removeWidget(first);
            row = new QHBoxLayout;
            row->setContentsMargins(0, 0, 0, 0);
            row->setSpacing(grid->horizontalSpacing());
            row->addWidget(first);
            row->addStretch(1);
            grid->addLayout(row, spec.row, fieldCell);
            cellRow_.insert(key, row);
        }
        for (QWidget* w :
             {static_cast<QWidget*>(entry.label), entry.widget, static_cast<QWidget*>(entry.unit)})
            if (w)
                row->insertWidget(row->count() - 1, w);
        return;
    }
    cellField_.insert(key, entry.widget);
    if (entry.label) {
        const int labelCell =
            spec.labelColumn >= 0 && spec.labelColumn < spec.column ? 3 * spec.labelColumn : base;
        entry.label->setAlignment(labelAlignment(labelCell));
        grid->addWidget(entry.label, spec.row, labelCell, 1, base - labelCell + 1);
    }
    grid->addWidget(entry.widget, spec.row, fieldCell);
    if (entry.unit)
        grid->addWidget(entry.unit, spec.row, base + 2);
}

void FormView::build(const ControlSpec& spec, QGridLayout* grid) {
    Entry entry{spec, nullptr, nullptr, nullptr};
    const int base = 3 * spec.column;
    switch (spec.kind) {
    case ControlKind::Caption:
    case ControlKind::Heading: {
        auto* label = new QLabel(text(spec.label), this);
        if (spec.kind == ControlKind::Heading) {
            QFont bold = label->font();
            bold.setBold(true);
            label->setFont(bold);
        }
        entry.widget = label;
        grid->addWidget(label, spec.row, base, 1, spec.cells > 0 ? spec.cells : 3);
        if (spec.cells == 1)
            label->setAlignment(labelAlignment(base));
        break;
    }
    case ControlKind::CheckBox: {
        auto* box = new QCheckBox(text(spec.label), this);
        entry.widget = box;
        grid->addWidget(box, spec.row, base + 1, 1, spec.cells > 0 ? spec.cells : 2);
        break;
    }
    case ControlKind::Radio: {
        auto* radio = new QRadioButton(text(spec.label), this);
        radio->setAutoExclusive(false);
        const int groupId = spec.group != 0 ? spec.group : spec.number;
        QButtonGroup*& group = groups_[groupId];
        if (!group)
            group = new QButtonGroup(this);
        group->addButton(radio, spec.number);
        entry.widget = radio;
        grid->addWidget(radio, spec.row, base + 1, 1, spec.cells > 0 ? spec.cells : 2);
        break;
    }
    default: {
        auto* edit = new QLineEdit(this);
        edit->setMaxLength(static_cast<int>(kMaxFieldChars));
        const bool numeric = spec.kind != ControlKind::Text;
        if (numeric)
            edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        if (spec.kind == ControlKind::Total) {
            // Shown, not read: no typing, no stop for the tab key.
            edit->setReadOnly(true);
            edit->setFocusPolicy(Qt::NoFocus);
            QPalette p = edit->palette();
            p.setColor(QPalette::Base, p.color(QPalette::Window));
            edit->setPalette(p);
        }
        edit->setFixedWidth(fieldWidth(spec, edit));
        entry.widget = edit;
        if (!spec.label.empty()) {
            entry.label = new QLabel(text(spec.label), this);
            entry.label->setObjectName(nameOf(spec.number, "_label"));
            entry.label->setBuddy(edit);
        }
        if (!spec.unit.empty()) {
            entry.unit = new QLabel(text(spec.unit), this);
            entry.unit->setObjectName(nameOf(spec.number, "_unit"));
        }
        placeField(spec, entry, grid);
        break;
    }
    }
    entry.widget->setObjectName(nameOf(spec.number));
    widgets_.insert(spec.number, entry.widget);
    entries_.push_back(entry);
}

void FormView::load(const Form& form) {
    for (QButtonGroup* group : std::as_const(groups_))
        group->setExclusive(false); // lets every radio of a group be cleared
    for (const Entry& e : entries_) {
        const int n = e.spec.number;
        if (auto* edit = qobject_cast<QLineEdit*>(e.widget)) {
            const QString t = QString::fromStdString(form.text(n));
            if (edit->text() != t)
                edit->setText(t);
        } else if (auto* label = qobject_cast<QLabel*>(e.widget)) {
            if (form.controls().count(n) != 0)
                label->setText(QString::fromStdString(form.text(n)));
        } else if (auto* button = qobject_cast<QAbstractButton*>(e.widget)) {
            button->setChecked(form.checked(n));
        }
        for (QWidget* w :
             {e.widget, static_cast<QWidget*>(e.label), static_cast<QWidget*>(e.unit)}) {
            if (!w)
                continue;
            w->setEnabled(form.enabled(n));
            w->setVisible(form.visible(n));
        }
    }
    for (QButtonGroup* group : std::as_const(groups_))
        group->setExclusive(true);
}

void FormView::store(Form& form) const {
    for (const Entry& e : entries_) {
        const int n = e.spec.number;
        if (auto* edit = qobject_cast<QLineEdit*>(e.widget))
            form.setText(n, edit->text().toStdString());
        else if (auto* button = qobject_cast<QAbstractButton*>(e.widget))
            form.setChecked(n, button->isChecked());
    }
}

QList<QWidget*> FormView::tabStops() const {
    QList<QWidget*> stops;
    for (const Entry& e : entries_)
        if (e.widget->focusPolicy() & Qt::TabFocus)
            stops.append(e.widget);
    return stops;
}

void FormView::focusControl(int control) {
    QWidget* w = widgets_.value(control);
    if (!w)
        return;
    w->setFocus(Qt::OtherFocusReason);
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        edit->setSelection(0, 20);
}

} // namespace domora::gui
