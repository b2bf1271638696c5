// The coordinate checks: each field's largest value, one past it, and the bytes refused.
#include "CoordinateCheck.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(CheckCoordinateText, AcceptsUpToTheLargestValueOfEachField)
{
    struct Case {
        CoordinateField field;
        std::string text;
        const char* refusal;  // nullptr: accepted
    };
    const Case cases[] = {
        {CoordinateField::LatDegree, "89", nullptr},
        {CoordinateField::LatDegree, "90", "Can't greater than 90"},
        {CoordinateField::LatDegree, "9", nullptr},
        {CoordinateField::LatDegree, "95", "Can't greater than 90"},
        {CoordinateField::LonDegree, "179", nullptr},
        {CoordinateField::LonDegree, "180", "Can't greater than 180"},
        {CoordinateField::LonDegree, "999", "Can't greater than 180"},
        {CoordinateField::LonDegree, "18", nullptr},
        {CoordinateField::LonDegree, "1800", nullptr},  // four characters count as 0
        {CoordinateField::LonMinute, "59", nullptr},
        {CoordinateField::LonMinute, "60", "Can't greater than 60"},
        {CoordinateField::LonSecond, "60", "Can't greater than 60"},
        {CoordinateField::LatMinute, "99", "Can't greater than 60"},
        {CoordinateField::LatSecond, "07", nullptr},
        {CoordinateField::LatSecond, "123", nullptr},  // three characters count only for longitude degrees
        {CoordinateField::LatSecond, "", nullptr},
        {CoordinateField::LonDegree, "", nullptr},
        // Bytes below "0" make the value negative, which counts as huge.
        {CoordinateField::LatMinute, "-1", "Can't greater than 60"},
        {CoordinateField::LonDegree, "/", "Can't greater than 180"},
        {CoordinateField::LatDegree, "\xB0", "Can't greater than 90"},
        // Bytes above "9" are not filtered when pasted: ":" is worth 10.
        {CoordinateField::LatDegree, "7:", nullptr},
        {CoordinateField::LatDegree, "8:", "Can't greater than 90"},
    };
    for (const Case& testCase : cases) {
        const CoordinateVerdict verdict = CheckCoordinateText(testCase.field, testCase.text);
        EXPECT_EQ(verdict.accepted, testCase.refusal == nullptr) << testCase.text;
        if (testCase.refusal != nullptr) {
            ASSERT_NE(verdict.refusal, nullptr);
            EXPECT_STREQ(verdict.refusal, testCase.refusal) << testCase.text;
        }
    }
}

}  // namespace
