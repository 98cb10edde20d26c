/*
 * Checks how a Panel turns text and options into a bordered rectangle: styles, sizes, titles,
 * padding, escaping, refused options and call logging. Exact drawings fix the common cases, and
 * random bytes check what must hold for other input: equal line widths and no stray control bytes.
 * A panel carries two renderings of the same size, colored lines and plain lines, and str() gives
 * the plain one unless color is asked for.
 */
#include "platform/panels/Panel.hpp"

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>

#include "contract/CallLog.hpp"
#include "contract/Errors.hpp"
#include "contract/Symbol.hpp"
#include "platform/panels/BoxStyle.hpp"
#include "platform/panels/PanelError.hpp"
#include "platform/panels/VisibleText.hpp"

namespace panels {
namespace {

using quillgraph::KeywordSet;
using namespace quillgraph::literals;

TEST(Panel, EachStyleDrawsItsBox) {
  // The width 13 is the longest line, 9 columns, plus one column of padding and one of border on
  // each side. The title with its two spaces takes 3 of the 11 inner columns, which leaves 4
  // border pieces on each side of it. The hidden style draws spaces, so it takes the same room as
  // the others.
  struct Case {
    BoxStyle style;
    std::string golden;
  } cases[] = {
      {ROUNDED, "╭──── t ────╮\n"
                "│ one       │\n"
                "│ two three │\n"
                "╰───────────╯"},
      {SQUARE, "┌──── t ────┐\n"
               "│ one       │\n"
               "│ two three │\n"
               "└───────────┘"},
      {HEAVY, "┏━━━━ t ━━━━┓\n"
              "┃ one       ┃\n"
              "┃ two three ┃\n"
              "┗━━━━━━━━━━━┛"},
      {DOUBLE, "╔════ t ════╗\n"
               "║ one       ║\n"
               "║ two three ║\n"
               "╚═══════════╝"},
      {ASCII, "+---- t ----+\n"
              "| one       |\n"
              "| two three |\n"
              "+-----------+"},
      {HIDDEN, "      t      \n"
               "  one        \n"
               "  two three  \n"
               "             "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style.name);
    const Panel p("one\ntwo three", {{"style", c.style}, {"fit", true}, {"title", "t"}});
    EXPECT_EQ(p.str(), c.golden);
    EXPECT_EQ(p.width(), 13u);
    for (const std::string& line : p.lines()) EXPECT_EQ(display_width(line), p.width());
  }
}

TEST(Panel, WidthTitlesPaddingAndJustify) {
  // A given width counts borders and padding: 12 leaves 8 columns for text, and 5 without padding
  // leaves 3. The default comes to 80 here. A title keeps a space and at least one border piece on
  // each side, so width 10 leaves 4 columns and "a long title" becomes "a l…", while under fit
  // "wider" stretches the box to 5 + 4 + 2 = 11. Height counts both borders, so 4 gives two text
  // rows, the second one blank.
  struct Case {
    const char* name;
    KeywordSet options;
    std::string golden;
  } cases[] = {
      {"a given width pads", {{"width", 12}, {"style", "ascii"_sym}},
       "+----------+\n"
       "| hi       |\n"
       "+----------+"},
      {"a given width cuts", {{"width", 5}, {"style", "ascii"_sym}, {"padding", 0}},
       "+---+\n"
       "|hi |\n"
       "+---+"},
      {"the default width", {{"style", "ascii"_sym}, {"padding", 0}, {"height", 3}},
       "+" + std::string(78, '-') + "+\n|hi" + std::string(76, ' ') + "|\n+" + std::string(78, '-') + "+"},
      {"title left, subtitle right", {{"fit", true}, {"title", "up"}, {"title_align", "left"_sym}, {"subtitle", "dn"},
        {"subtitle_align", "right"_sym}, {"justify", "right"_sym}, {"padding", 3}},
       "╭─ up ───╮\n"
       "│   hi   │\n"
       "╰─── dn ─╯"},
      {"a long title is cut", {{"width", 10}, {"title", "a long title"}},
       "╭─ a l… ─╮\n"
       "│ hi     │\n"
       "╰────────╯"},
      {"fit widens for the title", {{"fit", true}, {"title", "wider"}},
       "╭─ wider ─╮\n"
       "│ hi      │\n"
       "╰─────────╯"},
      {"height pads and centres", {{"fit", true}, {"height", 4}, {"justify", "center"_sym}},
       "╭────╮\n"
       "│ hi │\n"
       "│    │\n"
       "╰────╯"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Panel("hi", c.options).str(), c.golden);
  }
}

TEST(Panel, EmptyTextAndColoredText) {
  // Empty text still counts as one line, so the box has a middle row, with no columns between its
  // borders.
  EXPECT_EQ(Panel("", {{"fit", true}, {"padding", 0}}).str(), "╭╮\n││\n╰╯");
  const Panel colored("\x1b[31mred\x1b[0m\nplain", {{"fit", true}});
  // Color sequences take no columns: "red" is padded by two spaces to match "plain", and the
  // padding follows the reset so that it stays uncolored. The width is 5 + 2 + 2 = 9.
  EXPECT_EQ(colored.lines()[1], "│ \x1b[31mred\x1b[0m   │");
  EXPECT_EQ(colored.width(), 9u);
}

TEST(Panel, AFixedSizeShowsTheStartOfAHugeText) {
  // About ten megabytes of text, of which the panel shows two rows of four columns: width 8 less
  // borders and padding, height 4 less borders.
  std::string huge;
  for (int i = 0; i < 200'000; ++i) huge += std::string(50, 'x') + "\n";
  const Panel p(huge, {{"width", 8}, {"height", 4}, {"style", "ascii"_sym}});
  EXPECT_EQ(p.str(), "+------+\n| xxxx |\n| xxxx |\n+------+");
}

// No raw control byte other than the ESC of a color sequence, and every line
// as wide as the panel: random bytes in the text and title, random sizes.
TEST(Panel, AnyBytesGiveARectangleWithNothingRaw) {
  std::mt19937 random(13);
  // The pieces include parts of a color sequence, which can join into a whole one by chance, a
  // combining mark, characters cut short and invalid bytes.
  const std::string pieces[] = {"a", " ", "\n", "\t", "\r", "\x1b", "[", "3", "1", ";", "m", "漢", "\xcc\x81",
                                "\xe2\x80\xae", "\xc2\x85", "\xff", "\xe2\xa3", "\x7f", "\x00", "⣿"};
  // The count is in pieces, not bytes, since some pieces hold several bytes.
  auto noise = [&](std::size_t n) {
    std::string s;
    for (std::size_t i = 0; i < n; ++i) s += pieces[random() % std::size(pieces)];
    return s;
  };
  for (int round = 0; round < 400; ++round) {
    const std::string text = noise(random() % 60), title = noise(random() % 8);
    KeywordSet options{{"title", title}, {"padding", static_cast<std::int64_t>(random() % 3)}};
    // The width runs from 6 to 35. Six is the least that two borders and the largest padding of 2
    // on each side leave possible; a smaller one would be refused.
    if (round % 3 == 0) options = merge(options, {{"width", static_cast<std::int64_t>(6 + random() % 30)}});
    // Rounds with remainder 2 set neither width nor fit and use the default width. The height
    // below follows a cycle of four, so over twelve rounds each way of sizing meets both a given
    // and a free height.
    if (round % 3 == 1) options = merge(options, {{"fit", true}});
    if (round % 4 == 0) options = merge(options, {{"height", static_cast<std::int64_t>(2 + random() % 6)}});
    const Panel p(text, options);
    // The random text is escaped so that a failure report does not send its control bytes to the
    // terminal.
    SCOPED_TRACE(escape(text) + " / " + escape(title));
    for (const std::string& line : p.lines()) {
      EXPECT_EQ(display_width(line), p.width());
      // These two controls are looked for as whole sequences because their bytes are all 0x80 or
      // above and would pass the byte check below.
      EXPECT_EQ(line.find("\xe2\x80\xae"), std::string::npos) << "a bidi control";
      EXPECT_EQ(line.find("\xc2\x85"), std::string::npos) << "a C1 control";
      for (std::size_t i = 0; i < line.size(); ++i) {
        // Where char is signed, bytes from 0x80 up are negative and would wrongly count as below
        // 0x20 without this cast.
        const auto b = static_cast<unsigned char>(line[i]);
        if (b == 0x1b) {
          // An assertion, not an expectation, because the next line reads the byte after the ESC.
          ASSERT_LT(i + 1, line.size());
          EXPECT_EQ(line[i + 1], '[');
        } else {
          EXPECT_FALSE(b < 0x20 || b == 0x7f) << "raw byte " << int(b);
        }
      }
    }
  }
}

TEST(Panel, CallerTextIsShownEscaped) {
  // Neither string holds a color sequence: one sets a window title and the other clears the
  // screen. So the drawing must hold no ESC at all, only the visible spelling of it, and fit
  // leaves room for the escapes to appear whole.
  const Panel p("a\x1b]0;owned\x07", {{"fit", true}, {"title", "t\u202e\x1b[2J"}, {"padding", 0}});
  const std::string all = p.str();
  EXPECT_EQ(all.find('\x07'), std::string::npos);
  EXPECT_EQ(all.find("\x1b"), std::string::npos);
  EXPECT_NE(all.find("t\\xe2\\x80\\xae\\x1b[2J"), std::string::npos);
  EXPECT_NE(all.find("a\\x1b]0;owned\\x07"), std::string::npos);
}

TEST(Panel, RefusesWhatItCannotDraw) {
  // Each message is compared only as far as it is written here, so lists of known names may grow
  // at the end. Width 3 fails because two borders and a padding of 1 on each side already need 4.
  // A style name with a control byte is quoted escaped in the error.
  struct Case {
    const char* name;
    KeywordSet options;
    std::string message;
  } cases[] = {
      {"unknown option", {{"widht", 20}}, "Panel: unknown option 'widht' (known: style, fit, width"},
      {"unknown style", {{"style", "fancy\x1b"_sym}}, "Panel: unknown style 'fancy\\x1b' (known: rounded,"},
      {"width too small", {{"width", 3}}, "Panel: a width of 3 leaves no room inside a padding of 1 (at least 4)"},
      {"width out of range", {{"width", 1000000000}}, "Panel: option 'width' must be between 2 and 10000, got 1000000000"},
      {"negative padding", {{"padding", -1}}, "Panel: option 'padding' must be between 0 and 1000, got -1"},
      {"bad justify", {{"justify", "middle"}}, "Panel: option 'justify' must be :left, :center or :right, got"},
      {"a style piece two columns wide", {{"style", BoxStyle{"wide", "漢", "-", "+", "|", "|", "+", "-", "+"}}},
       "Panel: every piece of style 'wide' must be one printable column, got '漢'"},
      {"a style piece with a control", {{"style", BoxStyle{"ctl", "\x1b", "-", "+", "|", "|", "+", "-", "+"}}},
       "Panel: every piece of style 'ctl' must be one printable column, got '\\x1b'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      Panel("hi", c.options);
      FAIL() << "accepted";
    } catch (const PanelError& e) {
      EXPECT_EQ(std::string(e.what()).substr(0, c.message.size()), c.message);
    }
  }
}

TEST(Panel, AnOptionOfTheWrongKindIsAKeywordArgumentError) {
  try {
    // A string where a Bool is needed raises TypeError, which names the option and the kind it
    // needs, not PanelError.
    Panel("hi", {{"fit", "yes"}});
    FAIL();
  } catch (const quillgraph::TypeError& e) {
    EXPECT_EQ(e.context(), "keyword argument");
    EXPECT_EQ(e.name(), "fit");
    EXPECT_EQ(e.required_kind(), "Bool");
  }
}

// A text that reads differently without color, given in both renderings:
// printed plain, the panel shows the plain one, laid out as the colored one.
TEST(Panel, APlainTextOfItsOwnPrintsWhereThereIsNoColor) {
  const KeywordSet ascii{{"style", "ascii"_sym}, {"fit", true}, {"padding", 0}};
  // The box is sized to the larger of the two texts, so the shorter one gets spaces or blank rows.
  // A given width wins over fit: 5 leaves three columns and cuts both texts. In the last case nine
  // columns are free: the first escape and "]0;t" take eight, and since the four columns of
  // "\\x07" do not fit in the one left, it is dropped whole and a space fills the row.
  struct Case {
    const char* name;
    std::string colored, plain;
    KeywordSet options;
    std::string in_color, without;
  } cases[] = {
      {"same size", "\x1b[31m───\x1b[0m", "- -", ascii, "+---+\n|\x1b[31m───\x1b[0m|\n+---+",
       "+---+\n|- -|\n+---+"},
      {"the plain text wider", "ab", "abcd", ascii, "+----+\n|ab  |\n+----+", "+----+\n|abcd|\n+----+"},
      {"the plain text longer", "a", "a\nb", ascii, "+-+\n|a|\n| |\n+-+", "+-+\n|a|\n|b|\n+-+"},
      {"a fixed width cuts both", "abcdef", "uvwxyz", merge(ascii, {{"width", 5}}), "+---+\n|abc|\n+---+",
       "+---+\n|uvw|\n+---+"},
      {"color left in the plain text is taken out", "x", "\x1b[34my\x1b[0m", ascii, "+-+\n|x|\n+-+", "+-+\n|y|\n+-+"},
      {"controls escaped in both", "\x07", "\x1b]0;t\x07", merge(ascii, {{"width", 11}}),
       "+---------+\n|\\x07     |\n+---------+", "+---------+\n|\\x1b]0;t |\n+---------+"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Panel p(c.colored, c.plain, c.options);
    EXPECT_EQ(p.str({{"color", true}}), c.in_color);
    EXPECT_EQ(p.str(), c.without);
    EXPECT_EQ(p.str({{"color", false}}), c.without);
    // Writing to a stream must give the plain form too, the same as str() without options.
    std::ostringstream piped;
    piped << p;
    EXPECT_EQ(piped.str(), c.without);
    // Both renderings need the same number of lines, and the loop below holds the plain ones to
    // the panel's single width.
    ASSERT_EQ(p.plain_lines().size(), p.lines().size());
    for (const std::string& line : p.plain_lines()) EXPECT_EQ(display_width(line), p.width());
  }
  // Without a plain text, the plain lines are the colored ones without their color.
  const Panel one("\x1b[31mred\x1b[0m", ascii);
  EXPECT_EQ(one.str(), "+---+\n|red|\n+---+");
  EXPECT_EQ(one.plain_lines().at(1), "|red|");
}

TEST(Panel, BothFormsAreLoggedApart) {
  quillgraph::CallLog log;
  {
    quillgraph::ScopedCallLog scope(log);
    Panel a("x");
    // An empty option set is still a given one: it is logged as present and empty, while the call
    // above logs no options at all.
    Panel b("y", KeywordSet{});
    Panel c("z", "w", KeywordSet{{"fit", true}});
  }
  const auto calls = log.calls("Panel");
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_FALSE(calls[0].options.has_value());
  EXPECT_EQ(calls[0].args.size(), 1u);
  ASSERT_TRUE(calls[1].options.has_value());
  EXPECT_TRUE(calls[1].options->is_empty());
  ASSERT_EQ(calls[2].args.size(), 2u) << "the text and its plain rendering";
  EXPECT_EQ(calls[2].options, (KeywordSet{{"fit", true}}));
  // The two forms differ only in the log; they draw the same box.
  EXPECT_EQ(Panel("x").str(), Panel("x", KeywordSet{}).str());
}

}  // namespace
}  // namespace panels
