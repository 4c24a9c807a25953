// The page decoder's codes, as byte strings with the cells they leave behind.

#include <gtest/gtest.h>

#include "cept_script.h"

namespace zentel {
namespace {

using testing::expectScreen;
using testing::Terminal;

struct Case {
    const char* name;
    const char* bytes;
    const char* expect;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.bytes;
}

class DecoderCase : public ::testing::TestWithParam<Case> {};

TEST_P(DecoderCase, LeavesTheExpectedCells) {
    Terminal t;
    t.push(GetParam().bytes);
    expectScreen(*t.p, GetParam().expect);
}

// clang-format off
const Case kCursorCases[] = {
    {"ApfWrapsToTheNextRow", "US 41 68 APF", "cursor 1,2"},
    {"ApfWithoutWrapStaysAtColumn40", "US 2D 71 US 41 68 APF", "cursor 40,1"},
    {"ApbAtTopLeftWrapsToBottomRight", "APB", "cursor 40,24"},
    {"ApdAtTheBottomWrapsToTheTop", "US 58 45 APD", "cursor 5,1"},
    {"ApuAtTheTopWrapsToTheBottom", "US 41 45 APU", "cursor 5,24"},
    {"AprGoesToColumn1", "US 45 45 APR", "cursor 1,5"},
    {"AphGoesHome", "US 45 45 APH", "cursor 1,1"},
    {"TwentyRowWindowWrapsAtRow20", "US 2D 42 US 54 41 APD", "cursor 1,1"},
    {"RowsBelowTheWindowAreNotClamped", "US 2D 42 US 56 41 APD", "cursor 1,23"},
    {"DefineFormatRestoresTheFullWindow", "US 2D 42 US 2D US 54 41 APD", "cursor 1,21"},
    {"AddressingOutOfRangeLeavesTheCursor", "US 41 45 US 59 41 US 41 69", "cursor 5,1"},
    {"AddressingResetsParallelAttributes", "ESC 22 41 81 US 41 41 'A'", "1,1: fg=7"},
    {"AddressingOutOfRangeStillResetsThem", "ESC 22 41 81 US 59 41 'A'", "1,1: fg=7"},
    {"VisibleCursorFollowsWhileOn", "CON 'AB'", "visible 3,1; cursor 3,1"},
    {"VisibleCursorOff", "CON 'A' COF 'B'", "visible 0,0; cursor 3,1"},
    {"VisibleCursorStaysOffWhenMoving", "'A' US 45 45", "visible 0,0; cursor 5,5"},
};

const Case kCharacterCases[] = {
    {"TextGoesFromLeftToRight", "'Ab'", "1,1: char='A' setMode=0; 2,1: char='b'; cursor 3,1"},
    {"UnusedC0CodeIsAQuestionMark", "01 'A'", "1,1: char='?'; 2,1: char='A'"},
    {"NulAndTerminatorAreIgnored", "NUL 1c 'A'", "1,1: char='A'; cursor 2,1"},
    {"AccentAndLetterMakeOneCell", "SS2 48 'a'", "1,1: char='a' diacritic=8 setMode=0; cursor 2,1"},
    {"AccentStaysVisibleUntilOverwritten", "SS2 48", "1,1: char=0x48 setMode=2; cursor 1,1"},
    {"AccentNumber12CancelsTheDiacritic", "SS2 48 SS2 4c 'a'", "1,1: char='a' diacritic=0"},
    {"Ss2AppliesToOneCharacter", "SS2 'a' 'b'", "1,1: setMode=2; 2,1: setMode=0"},
    {"Ss3AppliesToOneCharacter", "SS3 'a' 'b'", "1,1: setMode=3; 2,1: setMode=0"},
    {"Ss2TakesAGrByteAndEnds", "SS2 fb 'a'", "1,1: char=0x7b setMode=2; 2,1: char='a' setMode=0"},
    {"Ss3TakesAGrByte", "SS3 e1", "1,1: char=0x61 setMode=3"},
    {"LaterSingleShiftWins", "SS2 SS3 'a'", "1,1: setMode=3"},
    {"RepRepeatsAShiftedGrByte", "SS2 fb REP 42 'a'", "1-3,1: char=0x7b setMode=2; 4,1: setMode=0"},
    {"SharpSOfARealPage", "CS US 41 41 'Ma' SS2 fb APR APD 'an stra' SS2 fb 'e 14'",
     "3,1: char=0x7b setMode=2; 1,2: char='a' setMode=0; 8,2: char=0x7b setMode=2; "
     "9,2: char='e' setMode=0; 12,2: char='4'"},
    {"GrStartsAsG0", "e1", "1,1: char='a' setMode=0"},
    {"ResetPutsG2IntoGr", "US 2F 41 e1", "1,1: char='a' setMode=2"},
    {"Ls1RInvokesG1IntoGr", "ESC 7E e1", "1,1: setMode=1"},
    {"LockingShifts", "LS1 'a' ESC 6E 'b' ESC 6F 'c' LS0 'd'",
     "1,1: setMode=1; 2,1: setMode=2; 3,1: setMode=3; 4,1: setMode=0"},
    {"DesignationChangesTheSetMode", "ESC 28 63 'a' ESC 28 64 'b' ESC 28 62 'c' ESC 28 40 'd'",
     "1,1: setMode=1; 2,1: setMode=3; 3,1: setMode=2; 4,1: setMode=0"},
    {"DrcsIntoG1ThenShiftOut", "ESC 29 20 40 LS1 'AB' ESC 29 63 'C'",
     "1-2,1: setMode=5; 3,1: setMode=1 char='C'"},
    {"DrcsIntoG0", "ESC 28 20 40 'A' ESC 28 40 'B'", "1,1: setMode=5; 2,1: setMode=0"},
    {"DrcsStaysInG3WhenDesignatedIntoG2", "ESC 2B 20 40 SS3 21 ESC 2A 20 40 SS3 21 SS2 21",
     "1-3,1: setMode=5 char=0x21"},
    {"TextIntoG2LeavesTheDrcsInG3", "ESC 2B 20 40 ESC 2A 20 40 ESC 2A 62 SS3 21 SS2 21",
     "1,1: setMode=5; 2,1: setMode=2"},
    {"EscDesignationWithUnknownFinalEndsAfterIt", "ESC 28 41 'B'", "1,1: char='B' setMode=0"},
    {"EscDrcsDesignationWithout40TakesFourBytes", "ESC 28 20 41 'B'",
     "1,1: char='B' setMode=0; cursor 2,1"},
    {"EscModeWithUnknownByteTakesTwoBytes", "ESC 22 45", "1,1: char='E'; mode serial"},
    {"EscAttributeWithUnknownByteTakesTwoBytes", "ESC 23 45", "1,1: char='E'"},
    {"UnknownEscTakesTwoBytes", "ESC 40 'A'", "1,1: char='A'; cursor 2,1"},
    {"RepWithoutCharacterDoesNothing", "REP 45", "1,1: char=32; cursor 1,1"},
    {"RepRepeatsTheLastCharacter", "'X' REP 45", "1-6,1: char='X'; 7,1: char=32; cursor 7,1"},
    {"RepKeepsTheSingleShift", "SS2 'a' REP 42", "1-3,1: setMode=2 char='a'"},
    {"RepForgetsTheCharacter", "'X' REP 41 REP 41", "1-2,1: char='X'; 3,1: char=32"},
    {"ParallelDoubleHeightWritesTheRowAbove", "ESC 22 41 US 45 41 8d 'A'",
     "1,4: char='A' size=1; 1,5: char=32"},
    {"ParallelDoubleHeightOnRow1WritesRow1", "ESC 22 41 8d 'A'", "1,1: char='A' size=1"},
    {"DoubleWidthMovesTwice", "8e 'AB'", "2,1: char='A' size=2; 4,1: char='B'; cursor 6,1"},
    {"DoubleWidthAtColumn40MovesOnce", "ESC 22 41 US 41 68 8e 'W'",
     "40,1: char='W' size=2; cursor 1,2"},
    {"SerialDoubleWidthAtColumn40MovesOnce", "US 41 67 8e 'W'", "40,1: size=2; cursor 1,2"},
    {"CharacterOffTheScreenIsNotWritten", "US 2F 40 40 'A' US 2F 4F",
     "1-40,1: char=32; cursor 1,1"},
};

const Case kAttributeCases[] = {
    {"SerialColourRunsToTheRowEnd", "US 41 45 81", "1-4,1: fg=7; 5-40,1: fg=1; 1-40,2: fg=7; cursor 6,1"},
    {"SerialColourUntilTheNextExplicitOne", "US 41 45 81 US 41 4a 82",
     "5-9,1: fg=1; 10-40,1: fg=2"},
    {"ParallelColourColoursTheNextCharacter", "ESC 22 41 US 41 45 81 'A'",
     "1-4,1: fg=7; 5,1: fg=1 char='A'; 6-40,1: fg=7"},
    {"ParallelColourStaysForFollowingCharacters", "ESC 22 41 81 'AB' 82 'C'",
     "1-2,1: fg=1; 3,1: fg=2; 4-40,1: fg=7"},
    {"ColourTableSelectsTheColourNumber", "CSI 31 40 81", "1-40,1: fg=9"},
    {"SerialFlashAffectsOneCell", "88 'A'", "1,1: flashMode=1; 2,1: flashMode=0; cursor 3,1"},
    {"ParallelFlashDoesNotMoveTheCursor", "ESC 22 41 88 'A'", "1,1: flashMode=1 char='A'; 2,1: flashMode=0"},
    {"CsiFlashModesAndRates", "CSI 30 41 CSI 31 41 CSI 33 41 CSI 35 41 CSI 36 41",
     "1,1: flashMode=2; 2,1: flashMode=3; 3,1: flashRate=2; 4,1: flashRate=5; 5,1: flashRate=6; cursor 6,1"},
    {"UnknownCsiTakesTwoBytes", "CSI 32 53 CSI 39 39 'A'", "1,1: char='A'"},
    {"SerialSizeRunsOn", "8d 'A'", "1-40,1: size=1; 2,1: char='A'; cursor 3,1"},
    {"ParallelDoubleWidthReestablishesBehindBoth", "ESC 22 41 US 41 45 8e 'A'",
     "5,1: size=2; 6-40,1: size=0; cursor 7,1"},
    {"ValueAtXPlus2WinsOverXPlus1", "US 41 46 8d 8c ESC 22 41 US 41 45 8e 'A'",
     "5,1: size=2 char='A'; 6-7,1: size=0"},
    {"SerialConcealAndShown", "98 'A' CSI 42 'B'", "1-2,1: conceal=0; 3-40,1: conceal=1; 4,1: char='B'"},
    {"Serial9FMovesAndLeavesConcealment", "98 9f 'A'", "1-40,1: conceal=0; 3,1: char='A'; cursor 4,1"},
    {"ParallelConcealment", "ESC 22 41 98 'A' 9f 'B' 98 'C' CSI 42 'D'",
     "1,1: conceal=0; 2,1: conceal=1; 3,1: conceal=0; 4-40,1: conceal=1"},
    {"SerialLining", "9a 'A' 99 'B'", "1-2,1: lining=0; 3-40,1: lining=1"},
    {"ParallelLining", "ESC 22 41 9a 'A' 99 'B'", "1,1: lining=0; 2-40,1: lining=1"},
    {"SerialBlackBackground", "82 9c 'A'", "1,1: charBg=8; 2-40,1: charBg=0"},
    {"SerialBackgroundFromForeground", "82 9d 'A'", "1,1: charBg=8; 2-40,1: charBg=2; cursor 4,1"},
    {"Serial8AAnd8BMoveTheCursor", "8a 8b", "cursor 3,1"},
    {"Serial9EDoesNothing", "9e", "cursor 1,1"},
    {"ParallelBackgroundAndTransparent", "ESC 22 41 94 'AB' 9e 'C'",
     "1-2,1: charBg=4; 3-40,1: charBg=8"},
    {"CellWrittenAfterAParallelResetIsTransparent", "US 2F 44 91 'AAA' US 2F 44 US 41 41 'BB'",
     "1-2,1: charBg=8; 3,1: charBg=1"},
    {"ParallelBackgroundAfterAddressingIsTransparent", "ESC 22 41 92 'AAA' US 41 41 'B'",
     "1,1: charBg=8; 2-3,1: charBg=2"},
    {"ParallelPolarity", "ESC 22 41 9d 'A' 9c 'B'", "1,1: polarity=0; 2-40,1: polarity=1"},
    {"AttributeOffTheScreenIsSkippedButMoves", "US 2F 40 40 81", "1-40,1: fg=7; cursor 2,0"},
    {"SerialMosaicColourSelectsMosaics", "91 'a' 87 'b'",
     "1,1: fg=1; 2,1: setMode=4 fg=1; 3-40,1: fg=7; 4,1: setMode=0"},
    {"SecondMosaicColourKeepsTheSavedText", "91 92 'a' 87 'b'",
     "3,1: setMode=4 fg=2; 5,1: setMode=0 fg=7"},
    {"AlphaColourRestoresTheSavedSet", "US 2F 41 LS1 91 'a' 87 'b'",
     "2,1: setMode=4; 4,1: setMode=1"},
    {"NoSavedSetAfterReset", "US 2F 41 LS1 87 'b'", "2,1: setMode=1"},
    {"ParallelModeRestoresTheSavedSet", "91 ESC 22 41 'a'", "2,1: setMode=0; mode parallel"},
    {"ParallelMosaicColourIsABackground", "ESC 22 41 LS1 91 'a'", "1,1: setMode=1 charBg=1 fg=7"},
};

const Case kRowAndScreenCases[] = {
    {"FullScreenBackground", "ESC 23 20 54", "1-40,1-24: rowBg=4"},
    {"FullScreenIgnoresOtherValues", "ESC 23 20 41 'A'", "1-40,1-24: rowBg=0; 1,1: char='A'"},
    {"FullScreenSurvivesClearScreen", "ESC 23 20 54 'A' CS", "1-40,1-24: rowBg=4 char=32"},
    {"ResetMakesTheScreenBlack", "ESC 23 20 54 US 2F 41", "1-40,1-24: rowBg=0"},
    {"FullRowForegroundWipesTheRow", "US 41 45 82 ESC 23 21 41",
     "1-40,1: fg=1; 1-40,2: fg=7"},
    {"FullRowAttributes", "ESC 23 21 4d ESC 23 21 54 ESC 23 21 58 ESC 23 21 5a ESC 23 21 5d",
     "1-40,1: size=1 rowBg=4 conceal=0 lining=0 polarity=0; 1-40,2: size=0 rowBg=0"},
    {"FullRowOtherValues", "ESC 23 21 5f ESC 23 21 59 ESC 23 21 5c",
     "1-40,1: conceal=1 lining=1 polarity=1"},
    {"FullRowOnTheCursorRow", "US 45 41 ESC 23 21 42", "1-40,5: fg=2; 1-40,4: fg=7"},
    {"ProtectionAsFullRow", "CSI 31 51", "1-40,1: protect=1"},
    {"ProtectionOff", "CSI 31 50", "1-40,1: protect=0"},
    {"ClearScreen", "'AB' US 45 45 81 'C' CS", "1-40,1-24: char=32 fg=7; cursor 1,1; visible 0,0"},
    {"ClearScreenResetsTheColourTable", "CSI 31 40 CS 81", "1-40,1: fg=1"},
    {"ClearScreenRestoresTheSavedSet", "91 CS 'a'", "1,1: setMode=0"},
    {"CanClearsAfterTheCursor", "'ABCDE' US 41 42 CAN", "1,1: char='A'; 2,1: char='B'; 3-40,1: char=32; cursor 2,1"},
    {"CanAtColumn40DoesNothing", "US 41 67 'AB' US 41 68 CAN", "39,1: char='A'; 40,1: char='B'"},
    {"ResetToParallelClearsToBlack", "'junk' US 2F 42", "1-40,1-24: char=32 rowBg=0; mode parallel; cursor 1,1"},
    {"ResetWithoutClearing", "'Hi' US 2F 44", "1,1: char='H'; mode parallel"},
    {"SerialResetWithoutClearing", "ESC 22 41 'Hi' US 2F 43", "2,1: char='i'; mode serial"},
    {"ServiceBreakAndItsEnd", "US 45 45 'A' US 2F 40 58 'Msg' US 2F 4F 'B'",
     "1,24: char='M'; 3,24: char='g'; 6,5: char='B'; cursor 7,5"},
    {"ServiceBreakRestoresParallelMode", "ESC 22 41 US 2F 40 58 'x' US 2F 4F", "mode parallel"},
    {"ServiceBreakIsSerial", "ESC 22 41 US 2F 40 58", "mode serial; cursor 1,24"},
    {"EndingNoServiceBreakDoesNothing", "US 45 45 US 2F 4F", "cursor 5,5"},
    {"UnknownResetTakesThreeBytes", "US 2F 45 'A'", "1,1: char='A'"},
    {"UnknownUsTakesOnlyUs", "US 3D 'A'", "1,1: char=0x3d; 2,1: char='A'"},
};
// clang-format on

std::string caseName(const ::testing::TestParamInfo<Case>& info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Cursor, DecoderCase, ::testing::ValuesIn(kCursorCases), caseName);
INSTANTIATE_TEST_SUITE_P(Characters, DecoderCase, ::testing::ValuesIn(kCharacterCases), caseName);
INSTANTIATE_TEST_SUITE_P(Attributes, DecoderCase, ::testing::ValuesIn(kAttributeCases), caseName);
INSTANTIATE_TEST_SUITE_P(RowsAndScreen, DecoderCase, ::testing::ValuesIn(kRowAndScreenCases),
                         caseName);

} // namespace
} // namespace zentel
