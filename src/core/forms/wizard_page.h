#pragma once
// A page of a wizard: a form with its declared controls, the field operations on it,
// and the page's own accept routine. Pages are chained by a WizardRun.

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "core/base/dialogue.h"
#include "core/forms/control_declaration.h"
#include "core/forms/fields.h"
#include "core/forms/form.h"
#include "core/forms/help_context.h"

namespace domora {

// What every page of one wizard shares. Owned by the wizard's starter.
struct WizardEnv {
    UserDialogue& port;
    HelpContext& help;
    std::string entryName; // UTF-8, the start of every page title
};

class WizardPageBase {
public:
    // Saves the current help context and makes `helpContext` current.
    WizardPageBase(WizardEnv& env, int pageNumber, int pageCount, int helpContext,
                   int personIndex = 0);
    virtual ~WizardPageBase() = default;
    WizardPageBase(const WizardPageBase&) = delete;
    WizardPageBase& operator=(const WizardPageBase&) = delete;

    // The page's declaration: its controls in layout order and its buttons.
    virtual std::span<const ControlSpec> controls() const = 0;
    virtual PageButtons buttons() const = 0;
    // The number of the dialog the page shows (its resource in the old program), or 0.
    virtual int dialog() const { return 0; }
    // Reads every field in the page's order, stopping at the first that fails; stores the
    // values and recomputes and shows the derived ones.
    virtual bool accept() = 0;
    // The page that ">>" opens (numbered pageNumber() + 1), or nullptr.
    virtual std::unique_ptr<WizardPageBase> makeNext() { return nullptr; }
    // A button of the page's own (ControlKind::Button) was pressed, or a line of a list
    // was double-clicked (the list's number). The page stays open.
    virtual void command(int /*control*/) {}
    // A line of a list was selected (the form holds the selection).
    virtual void selectionChanged(int /*control*/) {}

    // Fills the captions, sets the title and shows the fields.
    void setUp();
    // Entry name + " - Seite " + n + " von " + m, or the title of a plain dialog.
    void setTitle();
    // A plain dialog (a run of one page) has a title of its own instead of the page count.
    virtual std::string_view dialogTitle() const { return {}; }
    const std::string& title() const { return title_; }

    // Makes the saved help context current again; every way of closing calls this once.
    void close();
    bool closed() const { return closed_; }

    int pageNumber() const { return pageNumber_; }
    int pageCount() const { return pageCount_; }
    // A page whose count changes (with the data it depends on) sets it, then the title.
    void setPageCount(int count) { pageCount_ = count; }
    int personIndex() const { return personIndex_; }
    bool firstPage() const { return firstPage_; }
    void setFirstPage(bool first) { firstPage_ = first; }
    bool hidden() const { return hidden_; }
    void setHidden(bool hidden) { hidden_ = hidden; }
    bool computedStyle() const { return fields_.computedStyle(); }
    void setComputedStyle(bool on) { fields_.setComputedStyle(on); }
    int savedHelpContext() const { return savedHelpContext_; }
    int helpContext() const { return helpContext_; }

    Form& form() { return form_; }
    const Form& form() const { return form_; }
    Fields& fields() { return fields_; }
    WizardEnv& env() { return env_; }

protected:
    // Shows the record's values in the fields (after the captions and the title are set).
    virtual void showFields() {}

private:
    WizardEnv& env_;
    Form form_;
    Fields fields_;
    std::string title_;
    int pageNumber_;
    int pageCount_;
    int personIndex_;
    int helpContext_;
    int savedHelpContext_;
    bool firstPage_ = false;
    bool hidden_ = false;
    bool closed_ = false;
};

// A page that edits a record it does not own (the starter owns it).
template <class Record> class WizardPage : public WizardPageBase {
public:
    WizardPage(WizardEnv& env, Record& record, int pageNumber, int pageCount, int helpContext,
               int personIndex = 0)
        : WizardPageBase(env, pageNumber, pageCount, helpContext, personIndex), record_(record) {}

    Record& record() { return record_; }
    const Record& record() const { return record_; }

private:
    Record& record_;
};

} // namespace domora
