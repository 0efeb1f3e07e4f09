#pragma once
// Failures of readers and loaders as values. A reader never shows a message box: it returns
// what went wrong, and the caller shows it (or, where the operation is silent, drops it).
#include <QString>

#include <utility>
#include <variant>

// What the user is told about a failed operation: the run-time error number (0 for the
// reader's own messages such as a missing file), the message text and the title of the box
// (empty means the product name). A failure without text is one the user is not told about,
// such as a results file without the stadium's block yet.
struct Failure {
    int number = 0;
    QString text;
    QString title;

    bool silent() const { return text.isEmpty(); }
    // A failed operation with nothing to tell.
    static Failure Silent() { return {}; }
};

// The outcome of an operation without a value.
class [[nodiscard]] Status {
public:
    Status() = default; // success
    Status(Failure failure) : ok_(false), failure_(std::move(failure)) {}

    bool ok() const { return ok_; }
    explicit operator bool() const { return ok_; }
    // Only meaningful when !ok().
    const Failure& failure() const { return failure_; }

private:
    bool ok_ = true;
    Failure failure_;
};

// The outcome of an operation that gives a value.
template <class T>
class [[nodiscard]] Result {
public:
    Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
    Result(Failure failure) : state_(std::in_place_index<1>, std::move(failure)) {}

    bool ok() const { return state_.index() == 0; }
    explicit operator bool() const { return ok(); }
    // Only when ok().
    const T& value() const { return std::get<0>(state_); }
    T& value() { return std::get<0>(state_); }
    T valueOr(T fallback) const { return ok() ? value() : std::move(fallback); }
    // Only when !ok().
    const Failure& failure() const { return std::get<1>(state_); }
    Status status() const { return ok() ? Status() : Status(failure()); }

private:
    std::variant<T, Failure> state_;
};
