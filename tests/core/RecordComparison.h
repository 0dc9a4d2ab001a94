// Helpers for tests that compare whole settings records and print table cases by name.
#pragma once

#include <cstdint>
#include <cstring>
#include <ostream>

#include <gtest/gtest.h>

// In the including test's unnamed namespace, beside its case types, so that argument lookup finds
// PrintTo.
namespace {

// Every settings record is a run of 32-bit words; comparing word by word names the field that differs.
template <typename T>
void ExpectSameWords(const T& actual, const T& expected)
{
    static_assert(sizeof(T) % sizeof(int32_t) == 0);
    int32_t a[sizeof(T) / sizeof(int32_t)];
    int32_t e[sizeof(T) / sizeof(int32_t)];
    std::memcpy(a, &actual, sizeof(T));
    std::memcpy(e, &expected, sizeof(T));
    for (size_t i = 0; i < sizeof(T) / sizeof(int32_t); i++)
        EXPECT_EQ(a[i], e[i]) << "word " << i;
}

// Table cases print as their names.
template <typename Case>
requires requires(const Case& c)
{
    c.name;
}
void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

}  // namespace
