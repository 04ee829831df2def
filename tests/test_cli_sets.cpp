// hashlab-cli exercises: the set codes handed out before the check-for-the-key
// kind came print the very tasks and answers they printed then, and a code
// with that kind prints its tasks in the same form.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "lab/Practice.h"
#include "tests/CliRun.h"
#include "text/Cp1251.h"

namespace {

using namespace cli_test;

std::string FixtureText(const std::string& name) {
  std::ifstream in(std::string(HASHLAB_TEST_FIXTURES) + "/sets/" + name);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class CliSets : public CliTest {};

TEST_F(CliSets, EarlierCodesKeepTheirTasks) {
  for (const char* code : {"1-23-2-12345678-3", "1-7-1-1234-2", "23"}) {
    SCOPED_TRACE(code);
    const std::string before = FixtureText(std::string(code) + ".txt");
    ASSERT_FALSE(before.empty());
    const TRun r = Cli({"exercises", "--set", code});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, before);
  }
}

TEST_F(CliSets, TheCheckedAddKindIsListedWithItsAnswers) {
  const TSetCode code = TSetCode::Parse("1-4-1-29-2");
  const TRun r = Cli({"exercises", "--set", code.Text()});
  ASSERT_EQ(r.status, 0) << r.err;
  const TKeyText asUtf8 = [](std::string_view b) { return Cp1251ToUtf8(b); };
  int listed = 0;
  for (int k = 0; k < code.TaskCount(); ++k) {
    const TSetTask t = MakeSetTask(code, k);
    if (t.Kind != TPracticeKind::CheckedWhere) continue;
    ++listed;
    const std::string head = std::to_string(k + 1) + ". [куда встанет запись с проверкой повтора] " +
                             TaskText(t, asUtf8) + "\n   таблица: ";
    EXPECT_NE(r.out.find(head), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("   ответ: " + RightText(t, asUtf8) + "\n"), std::string::npos) << r.out;
  }
  EXPECT_EQ(listed, 2);
}

}  // namespace
