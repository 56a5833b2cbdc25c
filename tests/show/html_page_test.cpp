// The document that shows a screen: the whole of it, byte for byte.
#include "show/html_page.h"

#include <gtest/gtest.h>

#include <string>

namespace almanac {
namespace {

// Must match the page's style sheet to the byte. Classes f0 to f15 and b0 to b15 are text and
// background colours by number, with 8 added for the bright ones, so f14 is bright cyan. The pre
// rule already has the colours of f7 on b0, which is why cells in the screen's own colours need no
// span. The words block is clipped to nothing rather than hidden by display: none, so that screen
// readers still read it. In print, text turns black on white.
const char* const kStyle = R"(<style>
html { background: #202020; color: #ffffff; }
body { margin: 0; padding: 1em; font-family: "DejaVu Sans Mono", "Liberation Mono", monospace; }
h1 { margin: 0 0 1em; font-size: 1.25em; font-weight: normal; text-align: center; color: #55ffff; }
pre { box-sizing: content-box; width: 80ch; height: calc(25 * 1.2em); margin: 0 auto; padding: 0;
  font: inherit; line-height: 1.2; white-space: pre; color: #aaaaaa; background: #000000; }
.r { display: block; height: 1.2em; overflow: hidden; }
.r span { display: inline-block; height: 1.2em; vertical-align: top; }
.r .d { transform: scaleY(1.5); }
.words { position: absolute; width: 1px; height: 1px; margin: -1px; padding: 0; border: 0;
  overflow: hidden; clip-path: inset(50%); white-space: nowrap; }
.f0 { color: #000000; }
.b0 { background: #000000; }
.f1 { color: #aa0000; }
.b1 { background: #aa0000; }
.f2 { color: #00aa00; }
.b2 { background: #00aa00; }
.f3 { color: #aa5500; }
.b3 { background: #aa5500; }
.f4 { color: #0000aa; }
.b4 { background: #0000aa; }
.f5 { color: #aa00aa; }
.b5 { background: #aa00aa; }
.f6 { color: #00aaaa; }
.b6 { background: #00aaaa; }
.f7 { color: #aaaaaa; }
.b7 { background: #aaaaaa; }
.f8 { color: #555555; }
.b8 { background: #555555; }
.f9 { color: #ff5555; }
.b9 { background: #ff5555; }
.f10 { color: #55ff55; }
.b10 { background: #55ff55; }
.f11 { color: #ffff55; }
.b11 { background: #ffff55; }
.f12 { color: #5555ff; }
.b12 { background: #5555ff; }
.f13 { color: #ff55ff; }
.b13 { background: #ff55ff; }
.f14 { color: #55ffff; }
.b14 { background: #55ffff; }
.f15 { color: #ffffff; }
.b15 { background: #ffffff; }
@media print {
  html, pre, h1 { color: #000000; background: #ffffff; }
  pre [class] { color: #000000; background: transparent; }
}
</style>
)";

// The icon is a data URL, so the page needs no second file. Inside it %3C and %3E are angle
// brackets and %23 is the # of a colour.
const char* const kIcon =
    "<link rel=\"icon\" href=\"data:image/svg+xml,%3Csvg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 8 8'%3E"
    "%3Crect width='8' height='8'/%3E%3Crect x='1' y='1' width='6' height='2' fill='%2355ffff'/%3E"
    "%3Crect x='1' y='4' width='6' height='3' fill='%23ffff55'/%3E%3C/svg%3E\">\n";

const LocalDate kDay{1994, 7, 4, 1};

/// The document up to the screen, for a board of `title`.
std::string headOf(const std::string& title, const std::string& heading) {
  // Both arguments must come already escaped. The title stands twice, in the title element and in
  // the description; the heading is the board's part alone, ending in a comma and blank, because
  // the date follows it in a time element.
  return "<!DOCTYPE html>\n"
         "<html lang=\"en\">\n"
         "<head>\n"
         "<meta charset=\"utf-8\">\n"
         "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
         "<title>" + title + "</title>\n"
         "<meta name=\"description\" content=\"Birthdays, historical events and celebrations of the day: " + title +
         "\">\n" + kIcon + kStyle + "</head>\n<body>\n<main>\n<h1>" + heading +
         "<time datetime=\"1994-07-04\">Monday 4 July 1994</time></h1>\n<pre aria-hidden=\"true\">\n";
}

// The line feed stands inside the row's span, for empty and filled rows alike.
std::string emptyRows(int count) {
  std::string rows;
  for (int i = 0; i < count; ++i) rows += "<span class=\"r\">\n</span>";
  return rows;
}

TEST(HtmlPage, ShowsEachRowInItsColoursEscapedAndInUtf8) {
  // Row 1 left empty; a heading whose blanks join its span; an entry that
  // needs escapes and code page 437, its leading blank in no colour, its
  // lines in a span of their own; blanks on blue amid a row; a last line in
  // the screen's own colours.
  std::string screen =
      "\x1b[36;40;1m\x1b[40m\x1b[2J\x1b[40m\x1b[2;1HBIRTHDAYS ON\r\n"
      "\x1b[3;1H\x1b[33;40;1m A & B <c> \"d\" \x82\xC9\xCD\r\n"
      "\x1b[5;3H\x1b[44m  \x1b[40mx\x1b[0m\r\n"
      "Thanks\x07 for calling\r\n";
  // The rows add up to 25: one empty, the heading, the entry, one empty, the blue blanks, the last
  // line and 19 empty. Bright 36 becomes 6 + 8 = f14 and bright 33 becomes f11. The two blue
  // blanks carry only b4, since a blank shows no text colour, and the x carries only f11 because
  // its background is the screen's own black. Byte 7 leaves no trace.
  std::string expected =
      headOf("Board &amp; &lt;Co&gt; \xC3\xA9, Monday 4 July 1994", "Board &amp; &lt;Co&gt; \xC3\xA9, ") +
      emptyRows(1) +
      "<span class=\"r\"><span class=\"f14\">BIRTHDAYS ON</span>\n</span>"
      "<span class=\"r\"> <span class=\"f11\">A &amp; B &lt;c&gt; &quot;d&quot; \xC3\xA9<span class=\"d\">"
      "\xE2\x95\x94\xE2\x95\x90</span></span>\n</span>" +
      emptyRows(1) +
      "<span class=\"r\">  <span class=\"b4\">  </span><span class=\"f11\">x</span>\n</span>"
      "<span class=\"r\">Thanks for calling\n</span>" +
      emptyRows(19) +
      "</pre>\n<div class=\"words\">\n"
      "<h2>BIRTHDAYS ON THIS DATE!</h2>\n"
      "<h2>HISTORICAL EVENTS ON THIS DATE!</h2>\n"
      "<h2>CELEBRATIONS!</h2>\n"
      "<p>Made daily by Almanac 1.02</p>\n"
      "</div>\n</main>\n</body>\n</html>\n";
  // The words come from this second argument and not from the grid: with no entries given, the
  // headings stand without lists although the grid shows an entry. An empty closing text gives no
  // paragraph.
  EXPECT_EQ(htmlPage(ScreenGrid::of(screen), {kDay, "Board & <Co> \x82", {}, "", ""}), expected);
}

TEST(HtmlPage, GivesTheScreensWordsAsHeadingsAndListsWithoutItsDecoration) {
  // Sequences, box and block characters and runs of asterisks drop out of the spoken words, and
  // the blanks around them shrink to one: "Thanks \xCD\xCD for calling" becomes "Thanks for
  // calling".
  PageWords words{kDay, "", {}, "\x1b[0m Thanks \xCD\xCD for calling ", ""};
  words.entries = {
      {Category::Birthday, 1, " Ann \xDB\xDB Lee, 1900"},
      {Category::Birthday, 2, "\xC4\xC4\xC4"},  // nothing to say: no item
      {Category::Event, 1, "*** Tom & Jerry ***"},
      {Category::Celebration, 1, " \x1b[5mIndependence Day"},
  };
  // An empty screen will do, as only the words block and the title are looked for.
  std::string page = htmlPage(ScreenGrid::of(""), words);
  std::string expected =
      "<div class=\"words\">\n"
      "<h2>BIRTHDAYS ON THIS DATE!</h2>\n<ul>\n<li>Ann Lee, 1900</li>\n</ul>\n"
      "<h2>HISTORICAL EVENTS ON THIS DATE!</h2>\n<ul>\n<li>Tom &amp; Jerry</li>\n</ul>\n"
      "<h2>CELEBRATIONS!</h2>\n<ul>\n<li>Independence Day</li>\n</ul>\n"
      "<p>Made daily by Almanac 1.02</p>\n<p>Thanks for calling</p>\n"
      "</div>\n";
  EXPECT_NE(page.find(expected), std::string::npos) << page;
  EXPECT_NE(page.find("<title>Monday 4 July 1994</title>"), std::string::npos) << "a board without a name";
}

TEST(HtmlPage, MarksTheBoardsTextsWithTheirLanguage) {
  // The language goes on the list and the closing paragraph, which hold the board's own texts; the
  // headings and the "Made daily" line stay under the page's English. The test above leaves the
  // language empty and expects no lang attribute there.
  PageWords words{kDay, "Brett", {{Category::Birthday, 1, "Johann Sebastian Bach, Komponist"}}, "Bis morgen!", "de"};
  std::string page = htmlPage(ScreenGrid::of(""), words);
  EXPECT_NE(page.find("<html lang=\"en\">"), std::string::npos) << "the page's own words";
  EXPECT_NE(page.find("<ul lang=\"de\">\n<li>Johann Sebastian Bach, Komponist</li>\n</ul>"), std::string::npos) << page;
  EXPECT_NE(page.find("<p>Made daily by Almanac 1.02</p>\n<p lang=\"de\">Bis morgen!</p>"), std::string::npos) << page;
}

}  // namespace
}  // namespace almanac
