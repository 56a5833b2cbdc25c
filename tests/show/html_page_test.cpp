// The document that shows a screen: the whole of it, byte for byte.
#include "show/html_page.h"

#include <gtest/gtest.h>

#include <string>

namespace almanac {
namespace {

const char* const kStyle = R"(<style>
body { margin: 0; padding: 1em 0; background: #202020; }
pre { box-sizing: content-box; width: 80ch; height: calc(25 * 1.2em); margin: 0 auto; padding: 0;
  overflow: hidden; font-family: "DejaVu Sans Mono", monospace; font-size: min(16px, 1.9vw);
  line-height: 1.2; white-space: pre; color: #aaaaaa; background: #000000; }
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
</style>
)";

TEST(HtmlPage, ShowsEachRowInItsColoursEscapedAndInUtf8) {
  // Row 1 left empty; a heading whose blanks join its span; an entry that
  // needs escapes and code page 437, its leading blank in no colour; blanks
  // on blue amid a row; a last line in the screen's own colours.
  std::string screen =
      "\x1b[36;40;1m\x1b[40m\x1b[2J\x1b[40m\x1b[2;1HBIRTHDAYS ON\r\n"
      "\x1b[3;1H\x1b[33;40;1m A & B <c> \x82\xC9\xCD\r\n"
      "\x1b[5;3H\x1b[44m  \x1b[40mx\x1b[0m\r\n"
      "Thanks\x07 for calling\r\n";
  std::string expected = std::string(
                             "<!DOCTYPE html>\n"
                             "<html lang=\"en\">\n"
                             "<head>\n"
                             "<meta charset=\"utf-8\">\n"
                             "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
                             "<title>Board &amp; &lt;Co&gt; \xC3\xA9</title>\n") +
                         kStyle +
                         "</head>\n<body>\n<main>\n<pre>\n"
                         "\n"
                         "<span class=\"f14\">BIRTHDAYS ON</span>\n"
                         " <span class=\"f11\">A &amp; B &lt;c&gt; \xC3\xA9\xE2\x95\x94\xE2\x95\x90</span>\n"
                         "\n"
                         "  <span class=\"b4\">  </span><span class=\"f11\">x</span>\n"
                         "Thanks for calling\n" +
                         std::string(19, '\n') + "</pre>\n</main>\n</body>\n</html>\n";
  EXPECT_EQ(htmlPage(ScreenGrid::of(screen), "Board & <Co> \x82"), expected);
}

}  // namespace
}  // namespace almanac
