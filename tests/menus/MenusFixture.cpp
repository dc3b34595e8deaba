#include "tests/menus/MenusFixture.h"

namespace menus_test {

void MenusTest::ForgetMenusRecords() {}

}  // namespace menus_test
