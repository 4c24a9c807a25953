#pragma once
// The declarative description of a dialog's controls: from this list the GUI builds the
// widgets (each named by its control number) and lays them out on a grid. A page's
// logic never sees a widget; it reads and writes the form's texts.

#include <string_view>
#include <utility>

namespace domora {

enum class ControlKind {
    Caption,  // static text; the form's text replaces the label once set
    Heading,  // a caption that titles the group of fields below it
    Text,     // free text
    Number,   // German number with `decimals`, right-aligned
    Total,    // a number the page shows but does not read (computed style)
    Date,     // a date in one of the four forms
    Postcode, // five digits
    CheckBox, // the label is the box's own text
    Radio,    // the label is the button's own text; exclusive within `group`
    List,     // a list box of the form's lines; a double click is a command of the page
    Button,   // a push button that runs a command of the page; the label is its text
    Secret,   // free text that the field hides while it is typed (passwords)
};

struct ControlSpec {
    int number = 0;
    ControlKind kind = ControlKind::Caption;
    std::string_view label = {}; // UTF-8; in front of the field, or the text of a box or button
    std::string_view unit = {};  // after the field ("DM", "%", "m²")
    int row = 0;
    int column = 0;     // each column holds label, field and unit
    int widthChars = 0; // field width in characters; 0 for the kind's default
    int decimals = 0;
    int group = 0; // radios: the first control number of the group
    // Grid cells a caption spans (0: its whole column of three), or a check box or radio
    // button from its field cell on (0: field and unit cell).
    int cells = 0;
    // Fields: the column whose label cell starts the label, which then spans up to the
    // field (-1: the field's own column). Lets a field in a later column carry its label
    // at the left edge of the form.
    int labelColumn = -1;
    // Lists: the rows of the grid the list spans (0: one), and the control of the marker
    // beside its first line (0: none): line i carries a mark while control markers + i is
    // visible.
    int rows = 0;
    int markers = 0;
    // Edits: the most characters the field takes (0: the edit control's 63).
    int maxChars = 0;
    // Buttons: the name of an icon of the program's resources, or empty.
    std::string_view icon = {};
    // Lists and captions whose texts are a month and a value ("12   8,25", "Monat:
    // Zinssatz:"): shown in two columns, the value's right-aligned, so that the values stand
    // in one column whatever the month's width and the font.
    bool twoColumns = false;
};

// The two columns of such a text: what stands before its first run of two or more blanks,
// and what stands after it, both without outer blanks. A text without such a run is all
// first column, one that starts with blanks all second column.
std::pair<std::string_view, std::string_view> splitColumns(std::string_view text);
// Fields that share a row and a column stand side by side in that cell (a postcode and
// its town); the later ones bring their label and unit with them.

// The buttons of a page, by their control numbers.
enum class PageButton : int { Ok = 1, Cancel = 2, Back = 10, Next = 11, Calc = 12 };

// Which buttons a page offers besides Cancel, which every page has.
struct PageButtons {
    bool ok = false;
    bool back = false;
    bool next = false;
    bool calc = false;
    // One more button of the page's own in the row, beside "Berechnen": it runs the page's
    // command of that number (0: none).
    int command = 0;
    std::string_view commandLabel = {};

    bool offers(PageButton b) const {
        switch (b) {
        case PageButton::Ok:
            return ok;
        case PageButton::Cancel:
            return true;
        case PageButton::Back:
            return back;
        case PageButton::Next:
            return next;
        case PageButton::Calc:
            return calc;
        }
        return false;
    }
};

} // namespace domora
