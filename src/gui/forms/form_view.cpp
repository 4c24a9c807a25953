/*
 * Turns control declarations into widgets on a grid and copies values between them and a Form. The
 * constructor builds the widgets once, in declaration order, and entries_ keeps each beside its
 * declaration; load() then writes a form into them and store() reads the input back. Clicks and
 * new selections leave as signals with the control's number, upon which DialogHost stores the
 * view, passes the event to the run and loads the form again. While load() runs, loading_ keeps
 * its own changes of a list's row from being reported as the user's.
 */
#include "gui/forms/form_view.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFrame>

#include "core/base/notation.h"
#include "gui/forms/two_columns.h"
#include "gui/platform/resources.h"

namespace domora::gui {

namespace {

// A string_view need not end in a null character, so the length goes along.
QString text(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// Width in characters for a declaration that gives none of its own; fieldWidth() turns it into
// pixels.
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

// Control 12 gives "12" for the widget itself, "12_label" for its label and "12_unit" for its
// unit.
QString nameOf(int number, const char* suffix = "") {
    return QString::number(number) + QLatin1String(suffix);
}

// Labels at the left edge line up there, as in a printed form; a label inside the form
// ("=", "à") stands next to its field.
Qt::Alignment labelAlignment(int gridColumn) {
    return (gridColumn == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter;
}

// The row fills the upper 32 bits and the column the lower ones, so two cells never share a key:
// row 2, column 4 gives 0x200000004.
quint64 cellKey(int row, int gridColumn) {
    return (static_cast<quint64>(row) << 32) | static_cast<quint32>(gridColumn);
}

// The mark beside a list line whose slot is in use.
QIcon markerIcon() {
    QPixmap pixmap(12, 12);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(0x30, 0x60, 0x30));
    p.setBrush(QColor(0x50, 0xa0, 0x50));
    p.drawEllipse(QRectF(1.5, 1.5, 9, 9));
    return QIcon(pixmap);
}

// A transparent picture of the marker's size, so that the texts of marked and unmarked lines start
// at the same place.
QIcon emptyIcon() {
    QPixmap pixmap(12, 12);
    pixmap.fill(Qt::transparent);
    return QIcon(pixmap);
}

} // namespace

FormView::FormView(std::span<const ControlSpec> controls, QWidget* parent) : QWidget(parent) {
    auto* grid = new QGridLayout(this);
    grid_ = grid;
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(6);
    int lastColumn = 0;
    int lastRow = 0;
    for (const ControlSpec& spec : controls) {
        build(spec, grid);
        // A form column c takes three grid columns: 3c for the label, 3c + 1 for the field and 3c
        // + 2 for the unit. If the last form column is 1, its cells end at grid column 5 and the
        // empty column 6 takes the spare width.
        lastColumn = std::max(lastColumn, 3 * spec.column + 2);
        lastRow = std::max(lastRow, spec.row);
    }
    // Keep the fields packed to the left and top when the window grows.
    grid->setColumnStretch(lastColumn + 1, 1);
    grid->setRowStretch(lastRow + 1, 1);
    // Runs after the loop because a caption may be declared before the list whose measures it
    // needs.
    alignColumnCaptions();
}

// Gives the two-column captions the inner margins of the two-column list, so that headings and
// values line up. Without such a list the captions keep their own margins; with several, the last
// one declared sets the measure.
void FormView::alignColumnCaptions() {
    const QListWidget* list = nullptr;
    for (const Entry& e : entries_)
        if (e.spec.kind == ControlKind::List && e.spec.twoColumns)
            list = qobject_cast<const QListWidget*>(e.widget);
    if (!list)
        return;
    // The headings' columns stand over the texts, inside the list's frame and scroll bar.
    const int left = list->frameWidth() + kColumnTextMargin;
    // The scroll bar's width can be counted as fixed because buildList() keeps the bar of a
    // two-column list always on.
    const int right =
        list->frameWidth() + list->verticalScrollBar()->sizeHint().width() + kColumnTextMargin;
    for (const Entry& e : entries_)
        if (auto* caption = dynamic_cast<TwoColumnCaption*>(e.widget))
            caption->setColumnMargins(left, right);
}

// Measures the wanted number of zeros in the field's own font, then lets the style add its frame.
// A Number without a declared width is thus as wide as twelve zeros plus frame and margins.
int FormView::fieldWidth(const ControlSpec& spec, const QWidget* field) const {
    const int chars = spec.widthChars > 0 ? spec.widthChars : defaultWidth(spec.kind);
    const QFontMetrics fm = field->fontMetrics();
    const QSize content(fm.horizontalAdvance(QString(chars, QLatin1Char('0'))), fm.height());
    QStyleOptionFrame option;
    option.initFrom(field);
    // initFrom() does not fill in the line width, and without it the style would compute the size
    // for a different frame.
    option.lineWidth = field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, field);
    // Room for the line edit's own text margins as well.
    return field->style()
        ->sizeFromContents(QStyle::CT_LineEdit, &option, content + QSize(6, 0), field)
        .width();
}

// Places a field with its label and unit. A lone field without a unit sits directly in the grid; a
// unit or a second field calls for a row layout in the cell. cellField_ remembers the first field
// of a cell and cellRow_ the row, once there is one.
void FormView::placeField(const ControlSpec& spec, const Entry& entry, QGridLayout* grid) {
    const int base = 3 * spec.column;
    const int fieldCell = base + 1;
    const auto key = (static_cast<quint64>(spec.row) << 32) | static_cast<quint32>(fieldCell);
    if (QWidget* first = cellField_.value(key)) {
        // A second field in the cell: both go into a row, left to right.
        QHBoxLayout* row = cellRow_.value(key);
        if (!row) {
            // The first field has to leave the grid before the row takes it over, as a widget
            // belongs to one layout at a time. Its label stays in the label cell.
            grid->removeWidget(first);
            row = new QHBoxLayout;
            row->setContentsMargins(0, 0, 0, 0);
            row->setSpacing(grid->horizontalSpacing());
            row->addWidget(first);
            row->addStretch(1);
            grid->addLayout(row, spec.row, fieldCell);
            cellRow_.insert(key, row);
        }
        // Each part goes in just before the closing stretch: in a row of first field and stretch,
        // the label lands at 1, the field at 2 and the unit at 3, and the stretch stays last.
        for (QWidget* w :
             {static_cast<QWidget*>(entry.label), entry.widget, static_cast<QWidget*>(entry.unit)})
            if (w)
                row->insertWidget(row->count() - 1, w);
        return;
    }
    cellField_.insert(key, entry.widget);
    if (entry.label) {
        // A label may start in an earlier form column and then spans up to its field: for column 2
        // with labelColumn 0 it starts at grid column 0 and spans 6 - 0 + 1 = 7 columns, ending
        // beside the field at 7. Any other labelColumn leaves it in its own cell.
        const int labelCell =
            spec.labelColumn >= 0 && spec.labelColumn < spec.column ? 3 * spec.labelColumn : base;
        entry.label->setAlignment(labelAlignment(labelCell));
        grid->addWidget(entry.label, spec.row, labelCell, 1, base - labelCell + 1);
    }
    if (!entry.unit) {
        grid->addWidget(entry.widget, spec.row, fieldCell);
        return;
    }
    // The unit stands next to its field, however wide the widest field of the column is;
    // a later field of the cell joins the same row.
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(grid->horizontalSpacing());
    row->addWidget(entry.widget);
    row->addWidget(entry.unit);
    row->addStretch(1);
    grid->addLayout(row, spec.row, fieldCell, 1, 2);
    // Registering the row lets the next field of this cell join it instead of building a second
    // one.
    cellRow_.insert(key, row);
}

// Puts captions or radios that name the same cell side by side. The first goes straight into the
// grid; the second moves both into a row, which takes the span of that second call. Radios come
// with bit 63 of the key set, so they never join a row of captions in the same cell.
void FormView::placeShared(quint64 key, QWidget* widget, int row, int gridColumn, int span) {
    if (QWidget* first = sharedCell_.value(key)) {
        QHBoxLayout* line = sharedRow_.value(key);
        if (!line) {
            grid_->removeWidget(first);
            line = new QHBoxLayout;
            line->setContentsMargins(0, 0, 0, 0);
            line->setSpacing(12);
            line->addWidget(first);
            line->addStretch(1);
            grid_->addLayout(line, row, gridColumn, 1, span);
            sharedRow_.insert(key, line);
        }
        // Headings of two columns share the cell between them.
        const int stretch = dynamic_cast<TwoColumnCaption*>(widget) ? 1 : 0;
        line->insertWidget(line->count() - 1, widget, stretch);
        if (stretch != 0) {
            // The caption at the front was added without a stretch and gets one now, while the
            // closing stretch loses its own. Two captions end up with the weights 1, 1, 0 and
            // halve the whole width.
            line->setStretch(0, dynamic_cast<TwoColumnCaption*>(first) ? 1 : 0);
            line->setStretch(line->count() - 1, 0);
        }
        return;
    }
    sharedCell_.insert(key, widget);
    grid_->addWidget(widget, row, gridColumn, 1, span);
}

QWidget* FormView::buildList(const ControlSpec& spec, QGridLayout* grid) {
    auto* list = new QListWidget(this);
    QFont mono(QStringLiteral("Monospace"));
    // If no font is called "Monospace", the hint makes Qt look for another typewriter face.
    mono.setStyleHint(QFont::TypeWriter);
    list->setFont(mono);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setUniformItemSizes(true);
    const int rows = spec.rows > 0 ? spec.rows : 1;
    const int lineHeight = QFontMetrics(mono).height() + 2;
    // A list is at least six lines high, even when it is declared with fewer grid rows.
    list->setMinimumHeight(std::max(6, rows) * lineHeight + 2 * list->frameWidth());
    list->setMinimumWidth(QFontMetrics(mono).horizontalAdvance(QString(30, QLatin1Char('0'))));
    if (spec.twoColumns) {
        // A view does not take ownership of its delegate; the list as parent deletes it.
        list->setItemDelegate(new TwoColumnDelegate(list));
        // The value column keeps its place whether or not the lines fill the list.
        list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    }
    const int number = spec.number;
    connect(list, &QListWidget::itemDoubleClicked, this, [this, number] {
        emit commandRequested(number);
    });
    connect(list, &QListWidget::currentRowChanged, this, [this, number] {
        // Without this check, clear() and setCurrentRow() in load() would emit the signal, and the
        // dialog host would store the half-loaded view and load it again from within load().
        if (!loading_)
            emit selectionChanged(number);
    });
    grid->addWidget(list, spec.row, 3 * spec.column, rows, 3);
    return list;
}

QWidget* FormView::buildButton(const ControlSpec& spec, QGridLayout* grid) {
    auto* button = new QPushButton(text(spec.label), this);
    // Otherwise Enter could press this button while it has the focus, instead of the dialog's
    // default button.
    button->setAutoDefault(false);
    if (!spec.icon.empty())
        button->setIcon(programIcon(spec.icon));
    const int number = spec.number;
    connect(button, &QPushButton::clicked, this, [this, number] { emit commandRequested(number); });
    const int base = 3 * spec.column;
    // In the first column the button starts at the left edge, below the labels.
    if (spec.column == 0)
        grid->addWidget(button, spec.row, base, 1, 1, Qt::AlignLeft);
    else
        grid->addWidget(button, spec.row, base + 1, 1, 2, Qt::AlignLeft);
    return button;
}

// Creates the widget for one declaration, places it and records it. Every branch has to set
// entry.widget, because the common end names it without a check. The label and the unit stay null
// except for line edits.
void FormView::build(const ControlSpec& spec, QGridLayout* grid) {
    Entry entry{spec, nullptr, nullptr, nullptr};
    const int base = 3 * spec.column;
    switch (spec.kind) {
    case ControlKind::Caption:
    case ControlKind::Heading: {
        if (spec.twoColumns) {
            auto* caption = new TwoColumnCaption(text(spec.label), this);
            entry.widget = caption;
            if (spec.cells == 0)
                placeShared(cellKey(spec.row, base), caption, spec.row, base, 3);
            else
                grid->addWidget(caption, spec.row, base, 1, spec.cells);
            break;
        }
        auto* label = new QLabel(text(spec.label), this);
        if (spec.kind == ControlKind::Heading) {
            QFont bold = label->font();
            bold.setBold(true);
            label->setFont(bold);
        }
        entry.widget = label;
        if (spec.cells == 0) // captions that share a cell stand side by side
            placeShared(cellKey(spec.row, base), label, spec.row, base, 3);
        else
            grid->addWidget(label, spec.row, base, 1, spec.cells);
        // Only a caption confined to one cell is aligned like a field's label; a wider one keeps
        // the default alignment.
        if (spec.cells == 1)
            label->setAlignment(labelAlignment(base));
        break;
    }
    case ControlKind::CheckBox: {
        auto* box = new QCheckBox(text(spec.label), this);
        // A click is a command of the page too, for pages whose fields follow the box.
        connect(box, &QCheckBox::clicked, this, [this, n = spec.number] { emit commandRequested(n); });
        entry.widget = box;
        grid->addWidget(box, spec.row, base + 1, 1, spec.cells > 0 ? spec.cells : 2);
        break;
    }
    case ControlKind::Radio: {
        auto* radio = new QRadioButton(text(spec.label), this);
        // Qt makes radios with the same parent exclude each other by default, which would tie
        // together all the groups of this view. The button groups do that job here.
        radio->setAutoExclusive(false);
        // A radio without a group uses its own number as the group: number 12 with group 0 goes
        // into group 12.
        const int groupId = spec.group != 0 ? spec.group : spec.number;
        QButtonGroup*& group = groups_[groupId];
        if (!group)
            group = new QButtonGroup(this);
        group->addButton(radio, spec.number);
        // clicked() comes from the user, not from setChecked(), so load() can set radios and check
        // boxes without causing a command.
        connect(radio, &QRadioButton::clicked, this,
                [this, n = spec.number] { emit commandRequested(n); });
        entry.widget = radio;
        // Radios that share a cell stand side by side.
        placeShared(cellKey(spec.row, base + 1) | (quint64{1} << 63), radio, spec.row, base + 1,
                    spec.cells > 0 ? spec.cells : 2);
        break;
    }
    case ControlKind::List:
        entry.widget = buildList(spec, grid);
        break;
    case ControlKind::Button:
        entry.widget = buildButton(spec, grid);
        break;
    // The kinds not named above become line edits; those other than Text and Secret are aligned to
    // the right.
    default: {
        auto* edit = new QLineEdit(this);
        edit->setMaxLength(spec.maxChars > 0 ? spec.maxChars
                                             : static_cast<int>(kMaxFieldChars));
        const bool numeric = spec.kind != ControlKind::Text && spec.kind != ControlKind::Secret;
        if (spec.kind == ControlKind::Secret)
            edit->setEchoMode(QLineEdit::Password);
        if (numeric)
            edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        if (spec.kind == ControlKind::Total) {
            // Shown, not read: no typing, no stop for the tab key.
            edit->setReadOnly(true);
            // This also keeps the field out of tabStops(), which goes by the focus policy.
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
    // If a number were declared twice, focusControl() would find the later widget, while load()
    // and store() would still serve both through entries_.
    widgets_.insert(spec.number, entry.widget);
    entries_.push_back(entry);
}

// Brings the widgets to the state of the form. It runs after each command and selection, so texts
// and lines that have not changed are left alone.
void FormView::load(const Form& form) {
    loading_ = true;
    for (QButtonGroup* group : std::as_const(groups_))
        group->setExclusive(false); // lets every radio of a group be cleared
    for (const Entry& e : entries_) {
        const int n = e.spec.number;
        if (auto* edit = qobject_cast<QLineEdit*>(e.widget)) {
            const QString t = QString::fromStdString(form.text(n));
            // Setting the same text again would move the cursor to the end and drop the selection
            // and the undo history.
            if (edit->text() != t)
                edit->setText(t);
        } else if (auto* label = qobject_cast<QLabel*>(e.widget)) {
            // A caption the form holds no control for keeps its declared text instead of being
            // blanked.
            if (form.controls().count(n) != 0)
                label->setText(QString::fromStdString(form.text(n)));
        } else if (auto* caption = dynamic_cast<TwoColumnCaption*>(e.widget)) {
            if (form.controls().count(n) != 0)
                caption->setText(QString::fromStdString(form.text(n)));
        } else if (auto* list = qobject_cast<QListWidget*>(e.widget)) {
            const std::vector<std::string>& lines = form.lines(n);
            // Comparing first keeps the items and the scroll position of an unchanged list; a
            // different count already settles it.
            bool same = list->count() == static_cast<int>(lines.size());
            for (int i = 0; same && i < list->count(); ++i)
                same = list->item(i)->text() == QString::fromStdString(lines[static_cast<size_t>(i)]);
            if (!same) {
                list->clear();
                for (const std::string& line : lines)
                    list->addItem(QString::fromStdString(line));
            }
            // Line i carries the mark when the form shows control markers + i: with markers at
            // 200, the third line asks for control 202. The marks are set even if the lines stayed
            // the same, as they can change on their own.
            if (e.spec.markers != 0) {
                // The icons are made on first use and then shared by all views; a pixmap needs the
                // running application, so they cannot be globals.
                static const QIcon marked = markerIcon();
                static const QIcon unmarked = emptyIcon();
                for (int i = 0; i < list->count(); ++i)
                    list->item(i)->setIcon(form.visible(e.spec.markers + i) ? marked : unmarked);
            }
            // Comes after the refill, since clear() drops the current row. A row of -1 leaves no
            // line selected.
            list->setCurrentRow(form.selected(n));
        } else if (auto* button = qobject_cast<QAbstractButton*>(e.widget);
                   button && button->isCheckable()) {
            button->setChecked(form.checked(n));
        }
        // The label and the unit have no state of their own in the form and follow their field.
        for (QWidget* w :
             {e.widget, static_cast<QWidget*>(e.label), static_cast<QWidget*>(e.unit)}) {
            if (!w)
                continue;
            w->setEnabled(form.enabled(n));
            w->setVisible(form.visible(n));
        }
    }
    // From here on a click on one radio clears the others of its group again.
    for (QButtonGroup* group : std::as_const(groups_))
        group->setExclusive(true);
    loading_ = false;
}

// Copies what the widgets hold into the form: texts, the current row (-1 if none) and check marks.
// Captions and push buttons are passed over. The dialog host calls it before the run handles an
// event, so that the page works on what the user sees.
void FormView::store(Form& form) const {
    for (const Entry& e : entries_) {
        const int n = e.spec.number;
        if (auto* edit = qobject_cast<QLineEdit*>(e.widget))
            form.setText(n, edit->text().toStdString());
        else if (auto* list = qobject_cast<QListWidget*>(e.widget))
            form.setSelected(n, list->currentRow());
        else if (auto* button = qobject_cast<QAbstractButton*>(e.widget);
                 button && button->isCheckable())
            form.setChecked(n, button->isChecked());
    }
}

// The widgets the tab key can reach, in declared order. Disabled and hidden ones are included, so
// the host tests for those itself when it looks for the first field to focus.
QList<QWidget*> FormView::tabStops() const {
    QList<QWidget*> stops;
    for (const Entry& e : entries_)
        if (e.widget->focusPolicy() & Qt::TabFocus)
            stops.append(e.widget);
    return stops;
}

// Does nothing for a number without a widget. In a line edit it also selects up to the first 20
// characters, so that typing replaces them.
void FormView::focusControl(int control) {
    QWidget* w = widgets_.value(control);
    if (!w)
        return;
    w->setFocus(Qt::OtherFocusReason);
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        edit->setSelection(0, 20);
}

} // namespace domora::gui
