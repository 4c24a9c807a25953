#pragma once
// What the person and property entry views share: a sunken box of captions, texts and
// framed figures, and the button that runs the area's wizard on the entry.

#include <QString>
#include <QWidget>

#include "core/forms/help_context.h"
#include "core/plan/financing_plan.h"
#include "gui/views/record_wizards.h"

class QAbstractButton;
class QFrame;
class QGridLayout;
class QLabel;
class QToolButton;

namespace domora::gui {

class RecordEntryView : public QWidget {
    Q_OBJECT
public:
    const QString& entryName() const { return entryName_; }
    // The view's topic for F1 and help mode.
    int helpContext() const { return helpContext_; }
    QAbstractButton* editButton() const;
    // Where F1 on a wizard page goes.
    void setHelpRequest(HelpRequest onHelp) { onHelp_ = std::move(onHelp); }

    // Shows the area's current record again (or empty fields when there is none).
    virtual void refresh() = 0;
    // What the button does: runs the wizard on the entry; OK hands the edited record on and
    // shows it, Cancel beeps.
    void edit();

protected:
    RecordEntryView(const FinancingPlan& plan, DataArea area, QString entryName, HelpContext& help,
                    int helpContext, QWidget* parent);

    const AreaSelection& selection() const { return plan_.selection(area_); }
    HelpContext& help() { return help_; }
    const HelpRequest& helpRequest() const { return onHelp_; }
    // Runs the wizard and hands the record on; false when it was cancelled.
    virtual bool runWizard() = 0;

    // The box's rows: a caption at the left, a text beside it, a figure right-aligned in a
    // frame with its unit, an empty row.
    QLabel* addCaption(int row, const QString& text);
    QLabel* addText(int row, const char* name);
    QLabel* addFigure(int row, const QString& caption, const char* name, const QString& unit);
    void addGap(int row);
    // The captions keep the width of this one when it hides, so the texts stay in place.
    void reserveCaptionWidth(const QLabel* caption);
    // A gap whose rows hide takes no room either.
    void showGap(int row, bool shown);

private:
    const FinancingPlan& plan_;
    DataArea area_;
    QString entryName_;
    HelpContext& help_;
    int helpContext_;
    HelpRequest onHelp_;
    QFrame* box_;
    QGridLayout* grid_;
    QToolButton* button_;
};

} // namespace domora::gui
