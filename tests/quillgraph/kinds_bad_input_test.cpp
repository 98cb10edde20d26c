// Bad input to the plot kinds, as one table: each either renders, with a
// note where something was left out, or throws a message naming the fault.
// None crashes, hangs or takes memory beyond its output's.
#include <gtest/gtest.h>

#include <cfloat>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/quillgraph/Quillgraph.hpp"

namespace quillgraph {
namespace {

using namespace quillgraph::literals;

using Strings = std::vector<std::string>;
using Doubles = std::vector<double>;
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

// The expected bins follow from the input. A lone 3 gets [2.7, 3.3] and three 5s get [4.5, 5.5], a
// tenth of the value to each side, as equal values span no range to divide. From -DBL_MAX to
// DBL_MAX the plain difference overflows to infinity, yet three equal bins must have finite edges:
// a third of the range is about 1.198×10³⁰⁸, which puts the first inner edge at -5.992×10³⁰⁷.
TEST(KindsBadInput, RendersWithANoteOrThrowsAMessage) {
  struct Case {
    const char* name;
    // A callable rather than a finished plot, so that a row that throws does so inside the loop's
    // try and not while the table is being built.
    std::function<Plot<Canvas>()> make;
    // Each string is searched for by itself, so neither order nor the text around it is checked.
    // The spaces in " 3 " keep it from matching a digit within a longer number such as 3.3.
    std::vector<std::string> shown;  // in the rendering, or in the message when `throws`
    bool throws = false;
  } cases[] = {
      {"empty data", [] { return histogram(Doubles{}); }, {"no values to count"}},
      {"one value", [] { return histogram(Doubles{3}); }, {"[2.7, 3.3] │", " 1 "}},
      {"all equal", [] { return histogram(Doubles{5, 5, 5}); }, {"[4.5, 5.5] │", " 3 "}},
      {"NaN and infinities", [] { return histogram(Doubles{1, nan, inf, -inf, 2}); },
       {"3 values left out: NaN or infinite"}},
      {"only NaN", [] { return histogram(Doubles{nan, nan}); }, {"2 values left out: NaN or infinite"}},
      {"plus and minus DBL_MAX", [] { return histogram(Doubles{-DBL_MAX, DBL_MAX, 0}); },
       {"-1.798×10³⁰⁸", "1.798×10³⁰⁸]"}},
      {"plus and minus DBL_MAX in bins", [] { return histogram(Doubles{-DBL_MAX, DBL_MAX}, {{"nbins", 3}}); },
       {"[-1.798×10³⁰⁸, -5.992×10³⁰⁷)", "5.992×10³⁰⁷,  1.798×10³⁰⁸]"}},
      {"a log scale leaves out what is not positive",
       [] { return histogram(Doubles{0.5, 3, 20, 200, 1000, 5000, -1, 0}, {{"yscale", "log10"_sym}}); },
       {"[1000, 10000] │", "2 values left out: not positive, on a log scale"}},
      {"values outside the edges", [] { return histogram(Doubles{-1, 0.5, 9}, {{"edges", Doubles{0, 1}}}); },
       {"2 values left out: outside the bin edges"}},
      {"a billion bins", [] { return histogram(Doubles{0, 1}, {{"nbins", 1'000'000'000}}); },
       {"nbins 1000000000 is more than a histogram shows; 4096 bins drawn"}},
      {"no bins", [] { return histogram(Doubles{1}, {{"nbins", 0}}); }, {"option 'nbins'", "got 0"}, true},
      {"negative bins", [] { return histogram(Doubles{1}, {{"nbins", -4}}); }, {"option 'nbins'", "got -4"}, true},
      {"edges not increasing", [] { return histogram(Doubles{1}, {{"edges", Doubles{0, 2, 1}}}); },
       {"option 'edges'", "increasing"}, true},
      {"edges and nbins", [] { return histogram(Doubles{1}, {{"edges", Doubles{0, 2}}, {"nbins", 3}}); },
       {"'nbins' or 'edges'"}, true},
      {"unknown closed side", [] { return histogram(Doubles{1}, {{"closed", "both"_sym}}); },
       {"option 'closed'", "both"}, true},
      {"a height for one row a bin", [] { return histogram(Doubles{1}, {{"height", 4}}); }, {"'nbins'"}, true},
      {"bars without labels", [] { return barplot(Strings{"a", "b"}, Doubles{1, 2, 3}); },
       {"2 labels and 3 values"}, true},
      {"boxes without labels", [] { return boxplot(Strings{"a"}, std::vector<Doubles>{{1}, {2}}); },
       {"1 labels and 2 values"}, true},
      {"bars added to a line plot",
       [] {
         // The static type is Plot<Canvas> whichever kind made the plot, so this mix compiles and
         // has to be refused at run time. The plot needs a name because bars are added through a
         // reference to it.
         auto plot = lineplot(Doubles{1, 2});
         barplot(plot, Strings{"a"}, Doubles{1});
         return plot;
       },
       {"not made by barplot"}, true},
      {"no bars", [] { return barplot(Strings{}, Doubles{}); }, {"no bars"}},
      {"bars of NaN and infinity", [] { return barplot(Strings{"a", "b"}, Doubles{nan, inf}); }, {"NaN", "Inf"}},
      {"bars of plus and minus DBL_MAX", [] { return barplot(Strings{"a", "b"}, Doubles{-DBL_MAX, DBL_MAX}); },
       {"│-1.79769×10³⁰⁸⣿", "⣿1.79769×10³⁰⁸│"}},
      {"a box of one value", [] { return boxplot(Strings{"one"}, std::vector<Doubles>{{5}}); }, {" one │"}},
      {"boxes of plus and minus DBL_MAX",
       [] { return boxplot(Strings{"wide"}, std::vector<Doubles>{{-DBL_MAX, 0, DBL_MAX}}); }, {" wide │"}},
      {"no boxes", [] { return boxplot(Strings{}, std::vector<Doubles>{}); }, {"no samples"}},
      {"stairs through NaN and DBL_MAX", [] { return stairs(Doubles{0, 1, 2, 3}, Doubles{nan, DBL_MAX, -DBL_MAX, 1}); },
       {"1.798×10³⁰⁸"}},
      {"a box of nothing", [] { return boxplot(Strings{"a"}, std::vector<Doubles>{{nan}}); },
       {"no values to summarise", "1 value left out"}},
      {"stairs of unequal lengths", [] { return stairs(Doubles{1, 2}, Doubles{1}); }, {"2 and 1"}, true},
      {"unknown stairs style", [] { return stairs(Doubles{1}, Doubles{1}, {{"style", "mid"_sym}}); },
       {"option 'style'", "mid"}, true},
      {"labels with controls, bidi and invalid UTF-8",
       [] { return barplot(Strings{"a\x1b[31m", "b\u202e", "c\xff"}, Doubles{1, 2, 3}); },
       {"a\\x1b[31m", "b\\xe2\\x80\\xae", "c\\xff"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Holds the rendering or the exception's message, so one search at the end serves both sorts
    // of row.
    std::string text;
    if (c.throws) {
      // Only the making of the plot is tried, without rendering it: bad options must be reported
      // by the call that received them.
      try {
        (void)c.make();
        // This failure does not end the test. The text stays empty, so the searches below fail for
        // the row as well.
        ADD_FAILURE() << "no exception";
      } catch (const std::exception& e) {
        text = e.what();
      }
    } else {
      // An exception here is not expected and leaves the test body, so the rows after this one do
      // not run.
      text = to_string(c.make());
      // Checked for every rendering, not just the labels with controls. It can hold because no
      // color is asked for; an escape byte in a label has to come out as the four visible
      // characters \x1b.
      EXPECT_EQ(text.find('\x1b'), std::string::npos);
      // U+202E turns the direction of the text after it and would upset the row. Its UTF-8 bytes
      // are e2 80 ae, which the table expects spelled out.
      EXPECT_EQ(text.find("\u202e"), std::string::npos);
      EXPECT_EQ(text.find('\xff'), std::string::npos);
    }
    for (const std::string& s : c.shown) EXPECT_NE(text.find(s), std::string::npos) << s << " in\n" << text;
  }
}

}  // namespace
}  // namespace quillgraph
