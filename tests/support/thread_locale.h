// SPDX-License-Identifier: MIT
// A locale's character type for the calling thread, for tests of code that
// follows the thread's locale (as the line editor's character decoding
// does). The program stays in the C locale meanwhile.
#ifndef CRPN_TESTS_SUPPORT_THREAD_LOCALE_H_
#define CRPN_TESTS_SUPPORT_THREAD_LOCALE_H_

#include <clocale>

namespace crpn {

// Makes the LC_CTYPE of `name` the thread's locale for its lifetime;
// `ok()` is false, and nothing changed, if there is no such locale.
class ThreadLocaleForTest {
 public:
  explicit ThreadLocaleForTest(const char* name)
      : locale_(newlocale(LC_CTYPE_MASK, name, nullptr)),
        previous_(locale_ != nullptr ? uselocale(locale_) : nullptr) {}
  ~ThreadLocaleForTest() {
    if (locale_ == nullptr) return;
    uselocale(previous_);
    freelocale(locale_);
  }
  ThreadLocaleForTest(const ThreadLocaleForTest&) = delete;
  ThreadLocaleForTest& operator=(const ThreadLocaleForTest&) = delete;

  bool ok() const { return locale_ != nullptr; }

 private:
  locale_t locale_;
  locale_t previous_;
};

}  // namespace crpn

#endif  // CRPN_TESTS_SUPPORT_THREAD_LOCALE_H_
