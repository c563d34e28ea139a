/*
 * Tests the builders in SetupTexts: the RTF help document, the support text and the two header
 * titles. HelpPieces holds the expected document as fragments, each tagged with the setting that
 * includes it. ExpectedDocument joins the fragments that apply to a THelpTopics, and a
 * parameterised test compares HelpDocument with that result for all eight flag combinations.
 * Literal tests pin the full output, the blank kept before the card name and the escaping of RTF
 * specials and non-ASCII characters. Another test loads the output through LoadRtf into a
 * QTextDocument to show the names read back as plain text.
 */
#include "setupctrls/SetupTexts.h"
#include "support/VclTesting.h"
#include "vcl/RtfReader.h"
#include <QTextBlock>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

// The help document's pieces in order; CompanyName and CardName stand for the settings.
enum class When { Always, Series, MultiPort, CardList };
// One fragment of the expected help document and the condition under which it appears.
struct Piece
{
    const char* Text;
    // Always fragments appear in every document; each other value ties the fragment to one
    // THelpTopics flag, as mapped in ExpectedDocument.
    When Included;
};
// These are markers, not text: ExpectedDocument compares piece.Text with these pointers by
// address, so only these exact pointers are swapped for the settings' names.
const char* const CompanyName = "<company>";
const char* const CardName = "<card>";
// ExpectedDocument joins the pieces in array order. Sentences are split where a flag ends, so each
// flag drops only its own words. The final "}" closes the group opened by "{\rtf1" in the first
// piece.
const Piece HelpPieces[] = {
    {"{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\fswiss\\fprq2\\fcharset0 "
     "Verdana;}}"
     "{\\colortbl\\red64\\green64\\blue64;\\red255\\green255\\blue64;\\red64\\green64\\blue255;"
     "\\red255\\green64\\blue64;}\\viewkind4\\uc1\\pard\\f0\\fs32\\cf0\r\n{\\b ",
        When::Always},
    {CompanyName, When::Always},
    {" ", When::Always},
    {CardName, When::Always},
    {" Series", When::Series},
    {" Settings Program}\\par\\par\\fs24\r\n", When::Always},
    {"This program will help you configure the option jumpers and settings associated with this "
     "product. You should have the product in-hand when first using this program.\\par\\par\r\n",
        When::Always},
    {"{\\cf1\\fs24\\b Yellow circles} provide information on configuring jumpers and "
     "switches.\\par\\par\r\n",
        When::Always},
    {"{\\cf2\\fs24\\b Blue circles} are informational only. They provide information on standard "
     "and optional features of the product family.\\par\\par\r\n",
        When::Always},
    {"{\\cf3\\fs24\\b Red circles} handle calibration and types of configuration that require "
     "actually controlling the hardware device. Run this settings program again once the card is "
     "installed. ",
        When::Always},
    {"Repeat the {\\cf1 setup circles} (using the same settings) to configure this program, then "
     "perform the {\\cf3 calibration circles}.\\par\\par\r\n",
        When::Always},
    {"Mouse over the highlight circles to see configuration or information popups for {\\cf1 "
     "setup}, {\\cf2 features}, and {\\cf3 calibration}. Click a highlight circle to make its "
     "popup remain on-screen. ",
        When::Always},
    {"You can have all or as many of these popups onscreen at the same time as you "
     "desire.\\par\\par\r\n",
        When::Always},
    {"{\\fs32\\b Note:} Make sure to set the jumpers for each option group \\emdash  the "
     "configuration options for each port are handled identically; ",
        When::MultiPort},
    {"this program only shows the setup once, but you need to perform this setup for each group "
     "of options on your device.\\par\\par\r\n",
        When::MultiPort},
    {"To see a list of ", When::CardList},
    {CardName, When::CardList},
    {" cards installed, click \"Display ", When::CardList},
    {CardName, When::CardList},
    {" Cards Installed\" under the File menu.\\par\\par\r\n", When::CardList},
    {"}", When::Always},
};

// Builds the bytes HelpDocument should produce by joining the included pieces. Names go through
// toLatin1, so the result only matches for names HelpDocument writes unescaped, such as the plain
// ASCII names the parameterised test uses; other characters are covered by the escaping tests.
QByteArray ExpectedDocument(const THelpTopics& topics)
{
    QByteArray expected;
    for (const Piece& piece : HelpPieces) {
        // Maps each condition to its flag. For example, with bSeries false the " Series" piece is
        // skipped and the title reads "<company> <card> Settings Program".
        const bool included = piece.Included == When::Always
            || (piece.Included == When::Series && topics.bSeries)
            || (piece.Included == When::MultiPort && topics.MultiPort)
            || (piece.Included == When::CardList && topics.CardList);
        if (!included)
            continue;
        // Pointer comparison, not string comparison: see CompanyName and CardName above.
        if (piece.Text == CompanyName)
            expected += topics.CompanyName.toLatin1();
        else if (piece.Text == CardName)
            expected += topics.CardName.toLatin1();
        else
            expected += piece.Text;
    }
    return expected;
}

} // namespace

class HelpDocumentPieces : public ::testing::TestWithParam<int>
{
};

// Each bit of the parameter sets one flag, in the aggregate order after the two names: bit 0 is
// bSeries, bit 1 MultiPort and bit 2 CardList. For example, 5 gives Series and CardList but not
// MultiPort.
TEST_P(HelpDocumentPieces, AreTheTablesPiecesInOrder)
{
    const int flags = GetParam();
    const THelpTopics topics {QStringLiteral("VARDO"), QStringLiteral("ZX-4410"), (flags & 1) != 0,
        (flags & 2) != 0, (flags & 4) != 0};
    EXPECT_EQ(HelpDocument(topics), ExpectedDocument(topics));
}

// Range(0, 8) runs all 2^3 flag combinations. The name generator spells out each bit, so 5 becomes
// "SeriesSinglePortCardList".
INSTANTIATE_TEST_SUITE_P(
    EveryCombination, HelpDocumentPieces, ::testing::Range(0, 8), [](const auto& info) {
        const int flags = info.param;
        return std::string(flags & 1 ? "Series" : "NoSeries")
            + (flags & 2 ? "MultiPort" : "SinglePort") + (flags & 4 ? "CardList" : "NoCardList");
    });

// A literal copy of the whole document with every flag set, so an error that HelpPieces and
// HelpDocument share still fails here.
TEST(HelpDocument, ReadsAsWrittenOutForTheSettingsOfThisProgram)
{
    const QByteArray expected
        = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\fswiss\\fprq2\\fcharset0 "
          "Verdana;}}{\\colortbl\\red64\\green64\\blue64;\\red255\\green255\\blue64;"
          "\\red64\\green64"
          "\\blue255;\\red255\\green64\\blue64;}\\viewkind4\\uc1\\pard\\f0\\fs32\\cf0\r\n"
          "{\\b VARDO ZX-4410 Series Settings Program}\\par\\par\\fs24\r\n"
          "This program will help you configure the option jumpers and settings associated with "
          "this product. You should have the product in-hand when first using this "
          "program.\\par\\par\r\n"
          "{\\cf1\\fs24\\b Yellow circles} provide information on configuring jumpers and "
          "switches.\\par\\par\r\n"
          "{\\cf2\\fs24\\b Blue circles} are informational only. They provide information on "
          "standard and optional features of the product family.\\par\\par\r\n"
          "{\\cf3\\fs24\\b Red circles} handle calibration and types of configuration that require "
          "actually controlling the hardware device. Run this settings program again once the card "
          "is installed. Repeat the {\\cf1 setup circles} (using the same settings) to configure "
          "this program, then perform the {\\cf3 calibration circles}.\\par\\par\r\n"
          "Mouse over the highlight circles to see configuration or information popups for {\\cf1 "
          "setup}, {\\cf2 features}, and {\\cf3 calibration}. Click a highlight circle to make its "
          "popup remain on-screen. You can have all or as many of these popups onscreen at the "
          "same time as you desire.\\par\\par\r\n"
          "{\\fs32\\b Note:} Make sure to set the jumpers for each option group \\emdash  the "
          "configuration options for each port are handled identically; this program only shows "
          "the setup once, but you need to perform this setup for each group of options on your "
          "device.\\par\\par\r\n"
          "To see a list of ZX-4410 cards installed, click \"Display ZX-4410 Cards Installed\" "
          "under the File menu.\\par\\par\r\n"
          "}";
    EXPECT_EQ(HelpDocument({QStringLiteral("VARDO"), QStringLiteral("ZX-4410"), true, true, true}),
        expected);
}

// The " " piece is always written, so an empty company name leaves two blanks after "{\b ".
TEST(HelpDocument, KeepsTheBlankBeforeTheCardNameWithoutACompanyName)
{
    const QByteArray document
        = HelpDocument({String(), QStringLiteral("ZX-4410"), false, false, false});
    EXPECT_TRUE(document.contains("\r\n{\\b  ZX-4410 Settings Program}\\par"));
}

struct TitleRow
{
    // Used only as the test-name suffix.
    const char* Settings;
    const char* CompanyName;
    const char* CardName;
    const char* Title; // the help document's first paragraph as read back
};

class HelpDocumentTitle : public ::testing::TestWithParam<TitleRow>
{
};

// The settings' texts are data: braces, backslashes and characters beyond ASCII read back as
// they were given instead of turning into RTF groups or control words.
TEST_P(HelpDocumentTitle, ReadsBackAsTheSettingsSay)
{
    // bSeries is true, so the title ends in " Series Settings Program". The first block of the
    // loaded document is the bold title, which ends at the first \par.
    const TitleRow& row = GetParam();
    QTextDocument document;
    LoadRtf(document,
        HelpDocument({QString::fromUtf8(row.CompanyName), QString::fromUtf8(row.CardName), true,
            false, false}));
    EXPECT_EQ(document.firstBlock().text(), QString::fromUtf8(row.Title));
}

// Rows cover a plain name, names made of RTF group and control-word syntax, and names with
// non-ASCII characters including one outside the Basic Multilingual Plane.
INSTANTIATE_TEST_SUITE_P(Rows, HelpDocumentTitle,
    ::testing::Values(
        TitleRow {"Plain", "VARDO", "ZX-4410", "VARDO ZX-4410 Series Settings Program"},
        TitleRow {"RtfSpecials", "A{\\b}\\par", "ZX}{", "A{\\b}\\par ZX}{ Series Settings Program"},
        TitleRow {"BeyondAscii", "Müller – 株式会社", "ZX-4410 😀",
            "Müller – 株式会社 ZX-4410 😀 Series Settings Program"}),
    [](const auto& info) { return std::string(info.param.Settings); });

TEST(HelpDocument, WritesRtfSpecialsEscapedAndOtherCharactersByNumber)
{
    const QByteArray document
        = HelpDocument({QChar(0x1F) + QStringLiteral("a\\b{c} ~") + QChar(0x7F),
            QString::fromUtf8("é€"), false, false, false});
    // The space is the first character written as itself and '~' the last; the unit separator
    // before it and DEL after it go by number.
    EXPECT_TRUE(
        document.contains("{\\b \\u31?a\\\\b\\{c\\} ~\\u127? \\u233?\\u8364? Settings Program}"));
}

// The company name is inserted in two places and the phrase is inserted verbatim mid-sentence. The
// paragraphs are separated by "\r\n\r\n".
TEST(SupportText, NamesTheMakerTwiceAndPlacesThePhraseInItsSentence)
{
    const String text
        = SupportText(QStringLiteral("VARDO"), QStringLiteral("weekdays 8-5 at 555-0100"));
    EXPECT_EQ(text,
        QStringLiteral(
            "There are several ways to get technical support. First and fastest is to skim "
            "the relevant sections of the manual. However, some questions require personal "
            "assistance, and VARDO stands ready to provide that help. You can call us "
            "weekdays 8-5 at 555-0100 for any of your product questions.\r\n\r\nIn order to "
            "provide the best and fastest support possible, we ask that you be at your "
            "computer when you call, and have the VARDO product manual and Software Master "
            "CD at hand."));
}

struct HeaderRow
{
    const char* Case;
    bool CardFound;
    bool bSeries;
    const char* Title;
};

class HeaderTitle : public ::testing::TestWithParam<HeaderRow>
{
};

// CardFound chooses between SettingsTitle and NoCardTitle, and bSeries adds "Series" after the
// card name. The four rows cover all combinations.
TEST_P(HeaderTitle, NamesTheCard)
{
    const HeaderRow& row = GetParam();
    const String card = QStringLiteral("ZX-4410");
    EXPECT_EQ(row.CardFound ? SettingsTitle(card, row.bSeries) : NoCardTitle(card, row.bSeries),
        QString::fromLatin1(row.Title));
}

INSTANTIATE_TEST_SUITE_P(Rows, HeaderTitle,
    ::testing::Values(HeaderRow {"Series", true, true, "ZX-4410 Series Settings Program"},
        HeaderRow {"NoSeries", true, false, "ZX-4410 Settings Program"},
        HeaderRow {"NoCardSeries", false, true, "No ZX-4410 Series Card Found"},
        HeaderRow {"NoCardNoSeries", false, false, "No ZX-4410 Found"}),
    [](const auto& info) { return std::string(info.param.Case); });
