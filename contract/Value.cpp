/*
 * Manages the lifetime of Value's tagged union, where the tag says which member is alive.
 * Construction, assignment and destruction all go through copy_from, move_from and destroy; the
 * first two expect a target that holds nothing, so assignment calls destroy before filling it.
 * Kinds that are not built in live in a heap holder shared by the copies of a value and counted in
 * its `owners` field. The queries, comparison and printing switch on the tag and pass objects on
 * to their holder.
 */
#include "contract/Value.hpp"

#include <atomic>
#include <limits>
#include <new>
#include <sstream>

#include "contract/NumberText.hpp"
#include "contract/Printable.hpp"

namespace quillgraph {

namespace detail {

std::int64_t checked_int64(std::intmax_t v) noexcept { return static_cast<std::int64_t>(v); }

// 9223372036854775807 passes; one more throws, where a bare cast would turn it negative.
std::int64_t checked_int64(std::uintmax_t v) {
  if (v > static_cast<std::uintmax_t>(std::numeric_limits<std::int64_t>::max()))
    throw std::overflow_error("the integer " + number_text(v) + " does not fit in an Int64");
  return static_cast<std::int64_t>(v);
}

// Never returns; the pointer return type lets the call stand in the conditional expression of the
// `const char*` constructor.
const char* null_text() { throw std::invalid_argument("a null pointer is not a text value"); }

namespace {

// Relaxed order is enough, because the value being copied is itself an owner and keeps the count
// above zero.
void retain(const Object* o) noexcept { std::atomic_ref<long>(o->owners).fetch_add(1, std::memory_order_relaxed); }

void release(const Object* o) noexcept {
  // fetch_sub gives the count before the subtraction, so 1 means this was the last owner.
  // Acquire-release order makes the other owners' earlier work visible before the delete.
  if (std::atomic_ref<long>(o->owners).fetch_sub(1, std::memory_order_acq_rel) == 1) delete o;
}

}  // namespace
}  // namespace detail

Value::Value(const char* text) : tag_(Tag::text), text_(text ? text : detail::null_text()) {}
Value::Value(std::string text) noexcept : tag_(Tag::text), text_(std::move(text)) {}
Value::Value(std::string_view text) : tag_(Tag::text), text_(text) {}
Value::Value(Symbol s) noexcept : tag_(Tag::symbol), symbol_(std::move(s)) {}
// Limits such as {20, 26} are held as a std::pair<double, double>, so is<std::pair<double,
// double>>() finds them. The new holder starts with one owner and needs no retain.
Value::Value(double low, double high, pair_tag)
    : Value(static_cast<const detail::Object*>(
          new detail::Holder<std::pair<double, double>>(std::pair<double, double>(low, high)))) {}

Value::Value(const Value& other) : nothing_{} { copy_from(other); }
Value::Value(Value&& other) noexcept : nothing_{} { move_from(other); }

Value& Value::operator=(const Value& other) {
  if (this != &other) {
    // Copies first, since copying a text can throw; *this then still has its old value. The steps
    // after it cannot throw.
    Value copy(other);
    destroy();
    move_from(copy);
  }
  return *this;
}

Value& Value::operator=(Value&& other) noexcept {
  // Without this test, moving a value onto itself would destroy it first.
  if (this != &other) {
    destroy();
    move_from(other);
  }
  return *this;
}

Value::~Value() { destroy(); }

void Value::copy_from(const Value& other) {
  switch (other.tag_) {
    case Tag::nothing: break;
    case Tag::boolean: bool_ = other.bool_; break;
    case Tag::int64: int64_ = other.int64_; break;
    case Tag::float64: float64_ = other.float64_; break;
    // No string is alive in the union yet, so it is constructed in place rather than assigned to.
    case Tag::text: new (&text_) std::string(other.text_); break;
    case Tag::symbol: new (&symbol_) Symbol(other.symbol_); break;
    case Tag::type: new (&type_) Type(other.type_); break;
    case Tag::object:
      detail::retain(other.object_);
      object_ = other.object_;
      break;
  }
  // Set last: if copying a text or symbol throws, the tag still says nothing and no unbuilt member
  // gets destroyed.
  tag_ = other.tag_;
}

// Leaves `other` holding nothing.
void Value::move_from(Value& other) noexcept {
  switch (other.tag_) {
    case Tag::nothing: break;
    case Tag::boolean: bool_ = other.bool_; break;
    case Tag::int64: int64_ = other.int64_; break;
    case Tag::float64: float64_ = other.float64_; break;
    case Tag::text: new (&text_) std::string(std::move(other.text_)); break;
    case Tag::symbol: new (&symbol_) Symbol(std::move(other.symbol_)); break;
    case Tag::type: new (&type_) Type(other.type_); break;
    case Tag::object:
      object_ = other.object_;
      // Retagged by hand, without destroy(), which would release the holder just handed over; the
      // count stays as it was.
      other.tag_ = Tag::nothing;  // the one owner moves over
      other.nothing_ = Nothing{};
      tag_ = Tag::object;
      return;
  }
  tag_ = other.tag_;
  // A moved-from string or symbol still needs its destructor run.
  other.destroy();
}

void Value::destroy() noexcept {
  switch (tag_) {
    case Tag::text: text_.~basic_string(); break;
    case Tag::symbol: symbol_.~Symbol(); break;
    case Tag::object: detail::release(object_); break;
    default: break;
  }
  // Leaves a valid empty value, ready for move_from or a second destroy().
  tag_ = Tag::nothing;
  nothing_ = Nothing{};
}

std::string Value::kind() const {
  switch (tag_) {
    case Tag::nothing: return kind_name<Nothing>::name();
    case Tag::boolean: return kind_name<bool>::name();
    case Tag::int64: return kind_name<std::int64_t>::name();
    case Tag::float64: return kind_name<double>::name();
    case Tag::text: return kind_name<std::string>::name();
    case Tag::symbol: return kind_name<Symbol>::name();
    case Tag::type: return kind_name<Type>::name();
    case Tag::object: return object_->kind();
  }
  return {};
}

std::string Value::repr() const {
  std::ostringstream os;
  os << *this;
  return os.str();
}

std::optional<std::vector<Value>> Value::elements() const {
  std::vector<Value> out;
  // An empty vector of a kind a value can hold gives an empty list, not nullopt. A text is not
  // split into characters.
  if (tag_ != Tag::object || !object_->spread(out)) return std::nullopt;
  return out;
}

std::optional<std::vector<double>> Value::numbers(std::size_t max) const {
  if (tag_ == Tag::object) return object_->numbers(max);
  // A lone real counts as one number, which a `max` of 0 does not allow; holders apply the limit
  // to their own length.
  if (max == 0) return std::nullopt;
  if (tag_ == Tag::int64) return std::vector<double>{static_cast<double>(int64_)};
  if (tag_ == Tag::float64) return std::vector<double>{float64_};
  return std::nullopt;
}

bool operator==(const Value& a, const Value& b) {
  // Kinds are not converted, so the integer 1 and the real 1.0 differ.
  if (a.tag_ != b.tag_) return false;
  switch (a.tag_) {
    case Value::Tag::nothing: return true;
    case Value::Tag::boolean: return a.bool_ == b.bool_;
    case Value::Tag::int64: return a.int64_ == b.int64_;
    case Value::Tag::float64: return a.float64_ == b.float64_;
    case Value::Tag::text: return a.text_ == b.text_;
    case Value::Tag::symbol: return a.symbol_ == b.symbol_;
    case Value::Tag::type: return a.type_ == b.type_;
    // Holders of different types are unequal; a type without a usable == is equal only to the same
    // shared holder, as between copies of one value.
    case Value::Tag::object: return a.object_->equals(*b.object_);
  }
  return false;
}

std::ostream& operator<<(std::ostream& os, const Value& v) {
  switch (v.tag_) {
    case Value::Tag::nothing: os << v.nothing_; break;
    case Value::Tag::boolean: os << (v.bool_ ? "true" : "false"); break;
    case Value::Tag::int64: os << v.int64_; break;
    // Through number_text, so the real 2.0 shows as 2.0 and stays distinct from the integer 2.
    case Value::Tag::float64: os << number_text(v.float64_); break;
    case Value::Tag::text: os << quoted(v.text_); break;
    case Value::Tag::symbol: os << v.symbol_; break;
    case Value::Tag::type: os << v.type_; break;
    case Value::Tag::object: v.object_->print(os); break;
  }
  return os;
}

}  // namespace quillgraph
