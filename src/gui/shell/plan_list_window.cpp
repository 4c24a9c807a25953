#include "gui/shell/plan_list_window.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace domora::gui {
namespace {

QString qt(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<int>(s.size()));
}

// One window for the three dialogs: list 102, field 103 (editable only in 107), OK, Cancel.
// Each user action goes to the core dialog; the window closes when the dialog has closed.
class PlanListWindow : public QDialog {
public:
    PlanListWindow(PlanListDialog& logic, bool editable, std::string_view fieldLabel,
                   QWidget* parent)
        : QDialog(parent), logic_(logic), list_(new QListWidget(this)) {
        setWindowTitle(qt(logic.title()));
        setObjectName(QString::number(editable ? kSavePlanDialog : kOpenPlanDialog));
        list_->setObjectName(QStringLiteral("102"));
        auto* layout = new QVBoxLayout(this);
        if (editable) {
            auto* edit = new QLineEdit(this);
            edit->setObjectName(QStringLiteral("103"));
            edit->setMaxLength(255);
            connect(edit, &QLineEdit::textEdited, this, [this](const QString& text) {
                static_cast<SavePlanDialog&>(logic_).editName(text.toStdString());
            });
            field_ = edit;
            edit->setFocus();
            layout->addWidget(new QLabel(qt(fieldLabel), this));
            layout->addWidget(edit);
            layout->addWidget(list_);
        } else {
            auto* shown = new QLabel(this);
            shown->setObjectName(QStringLiteral("103"));
            shown->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            shown->setMinimumHeight(shown->fontMetrics().height() + 8);
            field_ = shown;
            layout->addWidget(list_);
            layout->addWidget(new QLabel(qt(fieldLabel), this));
            layout->addWidget(shown);
        }
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
        buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
        buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Abbrechen"));
        layout->addWidget(buttons);
        connect(buttons, &QDialogButtonBox::accepted, this, [this] {
            act([this] { logic_.ok(); });
            // A refused name stays open for correction.
            if (auto* edit = qobject_cast<QLineEdit*>(field_); edit && logic_.isOpen()) {
                edit->setFocus();
                edit->selectAll();
            }
        });
        connect(buttons, &QDialogButtonBox::rejected, this,
                [this] { act([this] { logic_.cancel(); }); });
        // Selection, not the current row: the list makes its first row current when it gets
        // the focus, which is no choice of the user's.
        connect(list_, &QListWidget::itemSelectionChanged, this, [this] {
            const auto items = list_->selectedItems();
            if (items.isEmpty() || refilling_)
                return;
            const int row = list_->row(items.front());
            act([this, row] { logic_.select(static_cast<std::size_t>(row)); });
        });
        connect(list_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
            const int row = list_->row(item);
            act([this, row] { logic_.doubleClick(static_cast<std::size_t>(row)); });
        });
        refresh();
        resize(340, 360);
    }

    void reject() override {
        act([this] { logic_.cancel(); });
    }

private:
    template <class F> void act(F&& f) {
        f();
        refresh();
        if (!logic_.isOpen())
            done(QDialog::Accepted);
    }

    void refresh() {
        refilling_ = true;
        const auto names = logic_.names();
        if (list_->count() != static_cast<int>(names.size())) {
            list_->clear();
            for (const std::string& n : names)
                list_->addItem(QString::fromStdString(n));
        }
        const auto sel = logic_.selected();
        list_->clearSelection();
        if (sel)
            list_->setCurrentRow(static_cast<int>(*sel));
        refilling_ = false;
        const QString text = QString::fromStdString(logic_.nameField());
        if (auto* edit = qobject_cast<QLineEdit*>(field_)) {
            if (edit->text() != text)
                edit->setText(text);
        } else if (auto* label = qobject_cast<QLabel*>(field_)) {
            label->setText(text);
        }
    }

    PlanListDialog& logic_;
    QListWidget* list_;
    QWidget* field_ = nullptr;
    bool refilling_ = false;
};

} // namespace

void PlanListWindows::run(SavePlanDialog& dialog) {
    PlanListWindow w(dialog, true, kSavePlanNameLabel, parent_);
    w.exec();
}

void PlanListWindows::run(OpenPlanDialog& dialog) {
    PlanListWindow w(dialog, false, kChosenPlanLabel, parent_);
    w.exec();
}

void PlanListWindows::run(DeletePlanDialog& dialog) {
    PlanListWindow w(dialog, false, kChosenPlanLabel, parent_);
    w.exec();
}

} // namespace domora::gui
