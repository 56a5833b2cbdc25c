/*
 * Checks each line of a script against a table of command shapes and builds the page from the
 * lines that pass. A line goes from the word lookup through its place and field count to its
 * single fields, whose values are gathered and then added to the page. A fault drops at most its
 * own line and checking goes on, so one run can report faults in many lines.
 */
#include "fxcomp/page_check.h"

#include <array>
#include <optional>
#include <utility>

#include "fxcomp/command_lines.h"
#include "fxcomp/script_values.h"

namespace almanac::fxcomp {
namespace {

enum class Command { Window, Button, Box, Border, Interior, Style, Text };

/// The fields of each command word, one character a field: '#' a number,
/// '*' any text, 'F' a font name, 'T' a text that may begin with a colour
/// code; any other character is the one field text allowed there.
struct CommandShape {
  Command command;
  std::string_view word;
  std::string_view fields;
};

// "WIN,0,0,640,350,Hello,1" fits "####*#": four edges, a title and a colour number. The closing
// "0C" of BTN and "E" of BOX are literal fields.
constexpr CommandShape kCommands[] = {
    {Command::Window, "WIN", "####*#"}, {Command::Button, "BTN", "####0C"}, {Command::Box, "BOX", "####E"},
    {Command::Border, "BOR", "###"},    {Command::Interior, "INT", "###"},  {Command::Style, "STY", "#"},
    {Command::Text, "BIT", "##FT"},
};

// checkField indexes the stored fields by the shape's length, so a shape longer than kMostFields
// would read past the array. The build stops instead.
constexpr bool everyShapeFitsACommandLine() {
  for (const CommandShape& shape : kCommands)
    if (shape.fields.size() > kMostFields) return false;
  return true;
}
static_assert(everyShapeFitsACommandLine());

// The match is exact: a word in small letters is unknown, and so is the empty word of a blank
// line.
const CommandShape* shapeOf(std::string_view word) {
  for (const CommandShape& shape : kCommands)
    if (shape.word == word) return &shape;
  return nullptr;
}

std::string quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

std::string fieldCount(std::size_t count) { return std::to_string(count) + (count == 1 ? " field" : " fields"); }

class ScriptChecker {
 public:
  CheckedPage check(std::string_view script) {
    ScriptLines lines(script);
    if (lines.empty()) {
      lineNumber_ = 1;
      fault("the script is empty; a page begins with WIN");
    }
    while (std::optional<std::string_view> line = lines.next()) {
      // Counted before the check, since checkPlace and fault() need the number of the current
      // line, starting at 1.
      ++lineNumber_;
      checkLine(commandLineOf(*line));
    }
    // The result is moved out and the line number is not reset, so a checker serves one script
    // only.
    return std::move(result_);
  }

 private:
  void checkLine(const CommandLine& command) {
    const CommandShape* shape = shapeOf(command.word);
    if (!shape) return fault("unknown command word " + quoted(command.word));
    // A misplaced command does not end the check; its fields are still examined and may add faults
    // of their own.
    checkPlace(*shape);
    if (command.fieldCount != shape->fields.size())
      return fault(std::string(command.word) + " takes " + fieldCount(shape->fields.size()) + ", not " +
                   std::to_string(command.fieldCount));
    std::size_t faultsBefore = result_.faults.size();
    Values values;
    for (std::size_t i = 0; i < command.fieldCount; ++i) checkField(command, i, shape->fields[i], values);
    if (result_.faults.size() == faultsBefore) take(shape->command, values);
  }

  /// The window comes first and once.
  void checkPlace(const CommandShape& shape) {
    bool window = shape.command == Command::Window;
    if (lineNumber_ == 1 && !window) fault("a page begins with WIN, not " + std::string(shape.word));
    if (lineNumber_ > 1 && window) fault("a second WIN; a page has one window");
  }

  struct Values {
    /// The numbers of the line in their order, as many as `numberCount`.
    std::array<int, kMostFields> numbers{};
    // Counts numbers, not fields: the colour of WIN is its sixth field but numbers[4], because the
    // title between them takes no place.
    std::size_t numberCount = 0;
    std::optional<FontShape> font;
    int colour = kDefaultTextColour;
    // A view into the script; take() copies it into a string for the page.
    std::string_view text;
  };

  void checkField(const CommandLine& command, std::size_t index, char kind, Values& values) {
    std::string_view field = command.fields[index];
    auto where = [&] { return "field " + std::to_string(index + 1) + " of " + std::string(command.word); };
    switch (kind) {
      case '#':
        // A bad number leaves no gap, so later ones would move down a place. This does no harm, as
        // the fault keeps take() from running.
        if (std::optional<int> number = scriptNumber(field)) {
          values.numbers[values.numberCount++] = *number;
        } else {
          fault(where() + " is not a number: " + quoted(field));
        }
        return;
      case '*':
        values.text = field;
        return;
      case 'F':
        values.font = fontNamed(field);
        if (!values.font) fault("unknown font " + quoted(field) + "; the fonts are SYS_8X16 and TINY_6X6");
        return;
      case 'T':
        return checkText(field, values);
      default:
        if (field != std::string_view(&kind, 1))
          fault(where() + " must be " + quoted(std::string_view(&kind, 1)) + ", not " + quoted(field));
    }
  }

  void checkText(std::string_view text, Values& values) {
    std::string_view code = colourCodeOf(text);
    // The code stands at the front, braces included: "{4}Hello" leaves "Hello". Without a code the
    // whole text stays, in the default colour.
    values.text = text.substr(code.size());
    if (code.empty()) return;
    if (std::optional<int> colour = colourOfCode(code)) {
      values.colour = *colour;
    } else {
      fault("bad colour code " + quoted(code) + "; the codes are {1} to {15}");
    }
  }

  void take(Command command, const Values& values) {
    const std::array<int, kMostFields>& n = values.numbers;
    std::vector<Drawing>& drawings = result_.page.drawings;
    switch (command) {
      case Command::Window:
        return takeWindow(Window{{n[0], n[1], n[2], n[3]}, std::string(values.text), n[4]});
      case Command::Box:
        drawings.emplace_back(Frame{FrameStyle::Box, Edges{n[0], n[1], n[2], n[3]}});
        return;
      case Command::Button:
        drawings.emplace_back(Frame{FrameStyle::Button, Edges{n[0], n[1], n[2], n[3]}});
        return;
      case Command::Text:
        // The font is set here: an unknown one is a fault, and a line with a field fault never
        // gets this far.
        drawings.emplace_back(Lettering{n[0], n[1], *values.font, values.colour, std::string(values.text)});
        return;
      case Command::Border:
      case Command::Interior:
      case Command::Style:
        return;  // they leave nothing on the picture
    }
  }

  void takeWindow(Window window) {
    // Equal edges are refused too, since 10 to 10 has no width. Comparing instead of subtracting
    // cannot overflow. Boxes and buttons have no such rule and may give their edges either way
    // round.
    if (window.edges.right <= window.edges.left || window.edges.bottom <= window.edges.top)
      return fault("the window has no area: its right and bottom edges must lie beyond its left and top");
    // A second WIN also lands here and replaces the first, but checkPlace has already reported it.
    result_.page.window = std::move(window);
  }

  void fault(const std::string& what) {
    result_.faults.push_back("LINE " + std::to_string(lineNumber_) + ": " + what);
  }

  int lineNumber_ = 0;
  CheckedPage result_;
};

}  // namespace

CheckedPage checkPageScript(std::string_view script) { return ScriptChecker().check(script); }

}  // namespace almanac::fxcomp
