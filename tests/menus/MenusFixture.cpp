/*
 * Drops the cached ConfigFormap, so that tests do not share its values.
 */
#include "tests/menus/MenusFixture.h"

#include "menus/gallery/ConfigFormap.h"

namespace menus_test {

void MenusTest::ForgetMenusRecords() { ConfigFormap::Reset(); }

}  // namespace menus_test
