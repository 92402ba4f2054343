#pragma once

#include <string>
#include <utility>
#include <variant>

namespace corvella {

// What code that must tell failures apart reads; the message is for people.
enum class ErrorKind {
  kOther,       // this program's or this machine's own trouble (the disk, the database)
  kDamaged,     // what was read from outside is malformed: refusing it is the answer
  kConstraint,  // a write broke a table's rules (a missing required value, a unique key)
  kTaken,       // the name this machine writes under already holds another's file
};

// A failure carried as a value: a short lower-case context, ": ", then the cause.
struct Error {
  std::string message;
  ErrorKind kind = ErrorKind::kOther;
};

// Prefixes a cause with the context it happened in ("insert into notes: " + cause);
// the kind stays the cause's.
inline Error wrap(std::string_view context, const Error& cause) {
  return Error{std::string(context) + cause.message, cause.kind};
}

template <typename T>
class [[nodiscard]] Result {
 public:
  Result(T value) : state_(std::move(value)) {}
  Result(Error error) : state_(std::move(error)) {}

  bool ok() const { return std::holds_alternative<T>(state_); }
  explicit operator bool() const { return ok(); }

  T& value() & { return std::get<T>(state_); }
  const T& value() const& { return std::get<T>(state_); }
  T&& value() && { return std::get<T>(std::move(state_)); }
  T& operator*() & { return value(); }
  T&& operator*() && { return std::move(*this).value(); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }

  const Error& error() const { return std::get<Error>(state_); }

 private:
  std::variant<T, Error> state_;
};

template <>
class [[nodiscard]] Result<void> {
 public:
  Result() = default;
  Result(Error error) : error_(std::move(error)), failed_(true) {}

  bool ok() const { return !failed_; }
  explicit operator bool() const { return ok(); }
  const Error& error() const { return error_; }

 private:
  Error error_;
  bool failed_ = false;
};

}  // namespace corvella

// Returns the error of a failed Result from the enclosing function.
#define CV_TRY(expr)                              \
  do {                                            \
    if (auto cv_try_result = (expr); !cv_try_result) \
      return cv_try_result.error();               \
  } while (false)

// Declares `var` as the value of a Result, or returns its error from the
// enclosing function: CV_ASSIGN(table, validTable(name));
#define CV_ASSIGN(var, expr)                          \
  auto var##_cv_result = (expr);                      \
  if (!var##_cv_result) return var##_cv_result.error(); \
  auto var = std::move(*var##_cv_result)
