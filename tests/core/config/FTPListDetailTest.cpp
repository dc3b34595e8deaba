// Lines of an FTP directory listing.
#include "core/config/ConfigSettings.h"

#include <gtest/gtest.h>

namespace {

using Detail = ConfigSettings::FTPListDetail;

TEST(FTPListDetail, ReadsTheLongListingForm) {
    // Several spaces between columns count as one separator. The leading d is not part of
    // Permission, which keeps the nine characters after it, and Filecode stays text while Size is
    // a number.
    Detail d("drwxr-xr-x   2 owner group     4096 Mar  7 12:30 cars");
    ASSERT_TRUE(d.parsed());
    EXPECT_TRUE(d.IsDirectory());
    EXPECT_EQ(d.Size, 4096);
    EXPECT_EQ(d.Name, "cars");
    EXPECT_EQ(d.Owner, "owner");
    EXPECT_EQ(d.Group, "group");
    EXPECT_EQ(d.Permission, "rwxr-xr-x");
    EXPECT_EQ(d.Filecode, "2");

    Detail file("-rw-r--r-- 1 a b 12 Dec 31 2019 my file.xml");
    EXPECT_FALSE(file.IsDirectory());
    EXPECT_EQ(file.Name, "my file.xml") << "the rest of the line is the name";
}

TEST(FTPListDetail, DatesFromATimeOrAYear) {
    struct Case {
        const char* line;
        std::optional<engine::DateTime> date;
    };
    // The year given to DateIn counts only where the line has none: 12:30 takes 2026, while 2019
    // stays 2019. A time such as 1:2:3 is dropped but the day is kept, whereas an impossible day
    // or an unknown month gives no date.
    const Case cases[] = {
        {"drwxr-xr-x 2 o g 4096 Mar 7 12:30 cars", engine::DateTime{2026, 3, 7, 12, 30}},
        {"drwxr-xr-x 2 o g 4096 Mar 7 2019 cars", engine::DateTime{2019, 3, 7}},
        {"drwxr-xr-x 2 o g 4096 Mar 7 1:2:3 cars", engine::DateTime{2026, 3, 7}},
        {"drwxr-xr-x 2 o g 4096 Feb 30 2019 cars", std::nullopt},
        {"drwxr-xr-x 2 o g 4096 Foo 7 2019 cars", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(Detail(c.line).DateIn(2026), c.date);
    }
}

TEST(FTPListDetail, ALineOfAnotherFormFillsNothing) {
    Detail d("total 12");
    EXPECT_FALSE(d.parsed());
    EXPECT_EQ(d.Name, "");
    EXPECT_EQ(d.Size, 0);
    EXPECT_FALSE(d.DateIn(2026).has_value());
}

}  // namespace
