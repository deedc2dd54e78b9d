#pragma once

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <string>
#include <string_view>

namespace ventaric {

/// Runs each test under the locale named by the parameter: "C", or one whose decimal
/// separator is a comma, so that nothing may depend on the process locale. Skips a locale
/// that the machine lacks.
class LocaleTest : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    saved_ = std::setlocale(LC_ALL, nullptr);
    if (!SetLocale(GetParam())) {
      GTEST_SKIP() << "locale " << GetParam() << " is not available here";
    }
    if (std::string_view(GetParam()) != "C") {
      ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    }
  }

  void TearDown() override { std::setlocale(LC_ALL, saved_.c_str()); }

 private:
  /// Sets `name`, also from the locales built beside the tests when the system lacks it.
  static bool SetLocale(const char* name) {
    if (std::setlocale(LC_ALL, name) != nullptr) return true;
#ifdef VENTARIC_TEST_LOCPATH
    ::setenv("LOCPATH", VENTARIC_TEST_LOCPATH, 1);
    const bool found = std::setlocale(LC_ALL, name) != nullptr;
    ::unsetenv("LOCPATH");
    return found;
#else
    return false;
#endif
  }

  std::string saved_;
};

/// The locales every parser test runs under.
#define VENTARIC_INSTANTIATE_LOCALES(suite) \
  INSTANTIATE_TEST_SUITE_P(Locales, suite, ::testing::Values("C", "de_DE.UTF-8"))

}  // namespace ventaric
