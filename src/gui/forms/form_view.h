#pragma once
// The widgets of one form, built from its declared controls. Every widget is named by
// its control number ("712"); a field's label and unit are "712_label" and "712_unit".
// Texts and states travel between the widgets and the core form only through
// load and store.

#include <QHash>
#include <QWidget>
#include <span>

#include "core/forms/control_declaration.h"
#include "core/forms/form.h"

class QButtonGroup;
class QGridLayout;
class QHBoxLayout;
class QLabel;

namespace domora::gui {

class FormView : public QWidget {
    Q_OBJECT
public:
    explicit FormView(std::span<const ControlSpec> controls, QWidget* parent = nullptr);

    // Form to widgets: texts, checked, enabled and visible states.
    void load(const Form& form);
    // Widgets to form: what the user typed and ticked.
    void store(Form& form) const;
    // Gives the control the focus and selects its characters 0 to 20.
    void focusControl(int control);

    QWidget* control(int number) const { return widgets_.value(number); }
    // The widgets the tab key stops at, in the declared order.
    QList<QWidget*> tabStops() const;

signals:
    // A button of the page's own, a check box or a radio button was clicked, or a line of a
    // list double-clicked.
    void commandRequested(int control);
    // The user selected another line of a list.
    void selectionChanged(int control);

private:
    struct Entry {
        ControlSpec spec;
        QWidget* widget = nullptr;
        QLabel* label = nullptr;
        QLabel* unit = nullptr;
    };
    void build(const ControlSpec& spec, QGridLayout* grid);
    void placeField(const ControlSpec& spec, const Entry& entry, QGridLayout* grid);
    // A widget in a grid cell that others may share: they then stand side by side.
    void placeShared(quint64 key, QWidget* widget, int row, int gridColumn, int span);
    QWidget* buildList(const ControlSpec& spec, QGridLayout* grid);
    QWidget* buildButton(const ControlSpec& spec, QGridLayout* grid);
    int fieldWidth(const ControlSpec& spec, const QWidget* field) const;
    // Puts the columns of two-column headings over those of their lists.
    void alignColumnCaptions();

    std::vector<Entry> entries_;
    QHash<int, QWidget*> widgets_;
    QHash<int, QButtonGroup*> groups_;
    // The first field of each field cell (row, grid column), and the row of fields of a
    // cell that holds more than one.
    QHash<quint64, QWidget*> cellField_;
    QHash<quint64, QHBoxLayout*> cellRow_;
    QGridLayout* grid_ = nullptr;
    QHash<quint64, QWidget*> sharedCell_;
    QHash<quint64, QHBoxLayout*> sharedRow_;
    bool loading_ = false;
};

} // namespace domora::gui
