// Sets a mode flag for the rest of a scope and puts back the value it had
// before, however the scope is left: a construct that changes a mode for its
// inner parts never leaves it changed for the construct around it.
#pragma once

template <class T>
class ScopedValue {
 public:
  ScopedValue(T& target, T value) : target_(target), saved_(target) { target_ = value; }
  ~ScopedValue() { target_ = saved_; }
  ScopedValue(const ScopedValue&) = delete;
  ScopedValue& operator=(const ScopedValue&) = delete;

 private:
  T& target_;
  T saved_;
};
