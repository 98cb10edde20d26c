// Which kinds the shared concepts accept, and the idiom for "fits no overload".
#include "contract/Concepts.hpp"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <list>
#include <span>
#include <string>
#include <vector>

#include "contract/Errors.hpp"

namespace quillgraph {
namespace {

static_assert(real<int> && real<double> && real<const float&> && real<std::uint64_t>);
static_assert(!real<bool> && !real<char> && !real<std::string>);

static_assert(vector1d<std::vector<double>> && vector1d<std::array<int, 3>> && vector1d<double[4]>);
static_assert(vector1d<std::span<const double>> && vector1d<const std::vector<int>&>);
static_assert(!vector1d<std::string> && !vector1d<std::string_view> && !vector1d<const char*>);
static_assert(!vector1d<std::list<double>>);  // not random access
static_assert(real_vector<std::vector<float>> && !real_vector<std::vector<std::string>>);
// A matrix is a sized random-access range of its elements, but no series.
struct Matrix : std::vector<double> {
  static constexpr std::size_t rank = 2;
};
struct Strip : std::vector<double> {
  static constexpr std::size_t rank = 1;
};
static_assert(vector1d<Matrix> && multidimensional<Matrix> && !flat_vector<Matrix> && !real_vector<Matrix>);
static_assert(multidimensional<double[2][3]> && !real_vector<double (&)[2][3]> && !real_vector<const Matrix&>);
static_assert(flat_vector<Strip> && real_vector<Strip> && real_vector<double[4]> && !multidimensional<double[4]>);

using Square = double(double);
static_assert(plot_function<decltype([](double x) { return x; })> && plot_function<Square*>);
static_assert(plot_function<std::function<double(double)>> && plot_function<decltype([](double) { return 1; })>);
static_assert(!plot_function<double> && !plot_function<decltype([](std::string) { return 1.0; })>);
static_assert(function_vector<std::vector<std::function<double(double)>>>);

// A function of an integer would see every sample point truncated: it is no
// plot function. Generic lambdas and functions of any floating kind are.
using FloorOf = int(int);
static_assert(!plot_function<decltype([](int x) { return x * 0.5; })>);
static_assert(!plot_function<decltype([](std::int64_t x) noexcept { return x; })>);
static_assert(!plot_function<decltype([](const unsigned& x) { return x; })>);
static_assert(!plot_function<FloorOf*> && !plot_function<FloorOf>);
static_assert(!plot_function<std::function<double(int)>> && !plot_function<decltype([](bool b) { return b; })>);
static_assert(!function_vector<std::vector<std::function<double(long)>>>);
static_assert(integer_parameter_function<decltype([](int x) mutable { return x; })>);
static_assert(plot_function<decltype([](auto x) { return x * x; })>);
static_assert(plot_function<decltype([](float x) { return x; })> &&
              plot_function<decltype([](long double x) { return x; })>);
static_assert(plot_function<decltype([](const double& x) { return x; })>);
static_assert(!function_vector<std::vector<double>>);

// A small overload set standing in for an entry point.
inline int plot_kind(const real_vector auto&) { return 1; }
inline int plot_kind(const function_vector auto&) { return 2; }

}  // namespace
}  // namespace quillgraph

// After every include: a call that fits no overload is a concept that is false.
template <class... A>
concept can_plot_kind = requires(A&&... a) { quillgraph::plot_kind(std::forward<A>(a)...); };

static_assert(can_plot_kind<std::vector<double>&>);
static_assert(can_plot_kind<const std::vector<std::function<double(double)>>&>);
static_assert(!can_plot_kind<std::vector<std::string>>);
static_assert(!can_plot_kind<int>);
static_assert(!can_plot_kind<std::vector<double>, int>);

namespace quillgraph {
namespace {

TEST(OverloadError, NamesTheOperationAndTheKinds) {
  OverloadError e("gridplot", {"Plot", "Int64"});
  EXPECT_EQ(e.operation(), "gridplot");
  EXPECT_EQ(e.kinds(), (std::vector<std::string>{"Plot", "Int64"}));
  EXPECT_STREQ(e.what(), "no overload of 'gridplot' accepts arguments of kinds (Plot, Int64)");
}

}  // namespace
}  // namespace quillgraph
