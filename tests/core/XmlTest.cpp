// Records as XML text: the written form, reading back, and reading texts
// that other writers (or older saves) produced.
#include "core/xml/XML.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

enum class Kind { Race, Time, Flip };
// The parameter is unnamed because its type alone picks the table: the overload is chosen by the
// enum type, with no use of the value.
const XML::EnumTable<Kind>& XmlEnum(Kind) {
    static const XML::EnumTable<Kind> t{"Kind", {{Kind::Race, "Race"}, {Kind::Time, "Time"}, {Kind::Flip, "Flip"}}};
    return t;
}

struct Inner {
    int n = 0;
    std::string label;
    static const XML::Record<Inner>& Fields() {
        // The part before the plus sign is not written: the expected text below names these
        // elements Inner, and a list of them ArrayOfInner.
        static const XML::Record<Inner> r{"Outer+Inner", {{"n", &Inner::n}, {"label", &Inner::label}}};
        return r;
    }
};

// Most defaults differ from what a zeroed field would hold, so the reading tests can tell a kept
// default from a lost value.
struct Sample {
    int count = 7;
    float ratio = 0.1f;
    double big = 1e300;
    bool flag = true;
    std::uint8_t small = 1;
    std::string empty;
    // A default that isn't empty: an empty value must survive a round trip without turning back
    // into "1".
    std::string named = "1";
    Kind kind = Kind::Time;
    Inner inner;
    std::optional<Inner> maybe;
    std::vector<int> ints{1, -2};
    std::vector<bool> flags{true, false};
    // One empty and one filled slot, so both written forms of an optional list entry are covered.
    std::vector<std::optional<Inner>> slots{std::nullopt, Inner{3, "c"}};
    std::vector<Inner> list{Inner{}};
    std::array<int, 3> fixed{4, 5, 6};
    std::vector<std::string> words{"a", ""};
    std::vector<Kind> kinds{Kind::Flip};
    // Left out of Fields(), so it must not appear in the written text.
    int notInTable = 99;

    static const XML::Record<Sample>& Fields() {
        // The order of this table is the order of the elements in the written text.
        static const XML::Record<Sample> r{"Sample", {
            {"count", &Sample::count},   {"ratio", &Sample::ratio}, {"big", &Sample::big},
            {"flag", &Sample::flag},     {"small", &Sample::small}, {"empty", &Sample::empty},
            {"named", &Sample::named},   {"kind", &Sample::kind},   {"inner", &Sample::inner},
            {"maybe", &Sample::maybe},   {"ints", &Sample::ints},   {"flags", &Sample::flags},
            {"slots", &Sample::slots},   {"list", &Sample::list},   {"fixed", &Sample::fixed},
            {"words", &Sample::words},   {"kinds", &Sample::kinds},
        }};
        return r;
    }
};

// An empty string field and an empty optional field are left out altogether, such as empty, maybe
// and the first label. Inside a list they must hold their place, so an empty slot becomes a nil
// element and an empty word becomes a bare string element.
const char* kSampleText = R"(<?xml version="1.0" encoding="utf-8"?>
<Sample xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
  <count>7</count>
  <ratio>0.1</ratio>
  <big>1E+300</big>
  <flag>true</flag>
  <small>1</small>
  <named>1</named>
  <kind>Time</kind>
  <inner>
    <n>0</n>
  </inner>
  <ints>
    <int>1</int>
    <int>-2</int>
  </ints>
  <flags>
    <boolean>true</boolean>
    <boolean>false</boolean>
  </flags>
  <slots>
    <Inner xsi:nil="true" />
    <Inner>
      <n>3</n>
      <label>c</label>
    </Inner>
  </slots>
  <list>
    <Inner>
      <n>0</n>
    </Inner>
  </list>
  <fixed>
    <int>4</int>
    <int>5</int>
    <int>6</int>
  </fixed>
  <words>
    <string>a</string>
    <string />
  </words>
  <kinds>
    <Kind>Flip</Kind>
  </kinds>
</Sample>
)";

TEST(Xml, WritesTheBindingForm) { EXPECT_EQ(XML::Serialize(Sample{}), kSampleText); }

TEST(Xml, ArraysAndScalarsAsRoots) {
    EXPECT_EQ(XML::RootName<std::vector<Inner>>(), "ArrayOfInner");
    // The optional wrapper doesn't show in the name, so a list of Inner and a list of optional
    // Inner share a root element.
    EXPECT_EQ(XML::RootName<std::vector<std::optional<Inner>>>(), "ArrayOfInner");
    EXPECT_EQ(XML::RootName<std::vector<std::vector<int>>>(), "ArrayOfArrayOfInt");
    EXPECT_EQ(XML::Serialize(std::vector<Inner>{Inner{2, ""}}),
              "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
              "<ArrayOfInner xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n"
              "  <Inner>\n    <n>2</n>\n  </Inner>\n</ArrayOfInner>\n");
    // A plain number can be the whole document, with no record around it.
    EXPECT_EQ(XML::Deserialize<int>(XML::Serialize(-5)), -5);
}

TEST(Xml, EveryFieldSurvivesARoundTrip) {
    Sample s;
    // The lowest int, written as a subtraction because 2147483648 does not fit an int literal.
    s.count = -2147483647 - 1;
    s.ratio = 3.4028235e38f;
    s.big = -0.000123;
    s.flag = false;
    s.small = 255;
    // Characters that XML would change or refuse if written raw: outer spaces, markup signs,
    // carriage returns, which a parser turns into newlines, and a control character that XML 1.0
    // forbids. A character outside ASCII is in it too.
    s.empty = "  spaced <&> \"quoted\" ∞\nline\r\nwindows\rmac\x01\tend ";
    s.named = "";  // defaults to "1": must come back empty, not as the default
    s.kind = Kind::Flip;
    s.inner = {9, "x"};
    s.maybe = Inner{1, "m"};
    // The default has two entries, so an empty list must be written in a way that reads back as
    // empty and not as absent.
    s.ints = {};
    s.flags = {false, false, true};
    // The first slot holds an Inner with default values and must not come back as an empty slot.
    s.slots = {Inner{}, std::nullopt, std::nullopt};
    s.list = {Inner{1, ""}, Inner{2, "b"}};
    s.fixed = {0, 0, 1};
    s.words = {"", " ", "z"};
    s.kinds = {Kind::Race, Kind::Time};
    std::vector<std::string> problems;
    auto back = XML::Deserialize<Sample>(XML::Serialize(s), &problems);
    ASSERT_TRUE(back);
    EXPECT_TRUE(problems.empty());
    // Sample has no equality operator, so the two are compared as text. The checks below look at
    // values directly, because a loss that is written the same way would not show in the text.
    EXPECT_EQ(XML::Serialize(*back), XML::Serialize(s));
    EXPECT_EQ(back->empty, s.empty);
    EXPECT_EQ(back->named, "");
    EXPECT_EQ(back->slots.size(), 3u);
    EXPECT_TRUE(back->slots[0].has_value());
    EXPECT_FALSE(back->slots[1].has_value());
    EXPECT_EQ(back->words, s.words);
    EXPECT_EQ(back->ratio, s.ratio);
}

TEST(Xml, NumbersAreShortestInvariantText) {
    struct Case {
        float f;
        const char* text;
    };
    // The cases sit around the points where the form changes: 100000 is plain and 1e7 takes an
    // exponent, 0.0001 is plain and 0.00001 becomes 1E-05. One third gets just the digits needed
    // to read back as the same float.
    const Case floats[] = {{0.1f, "0.1"},          {100000.0f, "100000"}, {1e7f, "1E+07"},  {-2.5f, "-2.5"},
                           {0.0001f, "0.0001"},    {0.00001f, "1E-05"},   {16777216.0f, "1.6777216E+07"},
                           {1.0f / 3, "0.33333334"}, {0.0f, "0"},          {INFINITY, "INF"}};
    for (const auto& c : floats) {
        SCOPED_TRACE(c.text);
        std::string text = XML::detail::FormatFloat(c.f);
        EXPECT_EQ(text, c.text);
        float back = 0;
        ASSERT_TRUE(XML::detail::ParseFloat(text, back));
        // Exact comparison on purpose: the text has to give back the very same float.
        EXPECT_EQ(back, c.f);
    }
    EXPECT_EQ(XML::detail::FormatDouble(0.1), "0.1");
    EXPECT_EQ(XML::detail::FormatDouble(1e15), "1E+15");
    // Fifteen digits are still written plainly; 1e15, with sixteen, takes the exponent form.
    EXPECT_EQ(XML::detail::FormatDouble(123456789012345.0), "123456789012345");
    // Checked as text, since NaN does not equal itself.
    EXPECT_EQ(XML::detail::FormatDouble(std::nan("")), "NaN");
}

TEST(Xml, ReadingStartsFromDefaultsAndIgnoresTheUnknown) {
    // Another writer's declaration and namespaces, fields out of order, an
    // unknown element, entries of a foreign type, whitespace around values.
    const char* text = R"(<?xml version="1.0" encoding="utf-16" standalone="yes"?>
<Sample xmlns:xsd="http://www.w3.org/2001/XMLSchema" xmlns:i="http://www.w3.org/2001/XMLSchema-instance">
  <kind> Flip </kind>
  <retired>5</retired>
  <count> 12 </count>
  <ints><int>3</int><long>4</long><int>5</int></ints>
  <slots><Inner i:nil="true"/><Inner><n>8</n></Inner><Inner i:nil="true"/></slots>
  <fixed><int>1</int></fixed>
  <maybe><label>here</label></maybe>
</Sample>)";
    std::vector<std::string> problems;
    auto s = XML::Deserialize<Sample>(text, &problems);
    ASSERT_TRUE(s);
    // Skipped elements and foreign entries are not problems; those are kept for values that can't
    // be read.
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(s->count, 12);
    EXPECT_EQ(s->kind, Kind::Flip);
    // The long entry is passed over and leaves no gap, so 3 and 5 end up next to each other.
    EXPECT_EQ(s->ints, (std::vector<int>{3, 5}));
    ASSERT_EQ(s->slots.size(), 3u);
    EXPECT_FALSE(s->slots[0]);
    EXPECT_EQ(s->slots[1]->n, 8);
    EXPECT_FALSE(s->slots[2]);
    EXPECT_EQ(s->fixed, (std::array<int, 3>{1, 5, 6}));  // missing entries keep their defaults
    ASSERT_TRUE(s->maybe);
    EXPECT_EQ(s->maybe->label, "here");
    // Absent elements keep the constructor's values.
    EXPECT_EQ(s->ratio, 0.1f);
    EXPECT_EQ(s->named, "1");
    EXPECT_EQ(s->flags, (std::vector<bool>{true, false}));
    EXPECT_EQ(s->list.size(), 1u);
}

TEST(Xml, BadValuesKeepTheirDefaultsAndAreReported) {
    const char* text = R"(<Sample><count>many</count><small>256</small><flag>yes</flag><kind>Fly</kind>
        <ratio>1,5</ratio><ints><int>1</int><int>x</int></ints><inner><n>2.5</n></inner></Sample>)";
    std::vector<std::string> problems;
    auto s = XML::Deserialize<Sample>(text, &problems);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->count, 7);
    // 256 is one too many for the 8-bit field; it is refused and not wrapped round to 0.
    EXPECT_EQ(s->small, 1);
    EXPECT_TRUE(s->flag);
    EXPECT_EQ(s->kind, Kind::Time);
    // A decimal comma is refused whatever the locale, and the value isn't cut to 1.
    EXPECT_EQ(s->ratio, 0.1f);
    // A bad list entry becomes 0 and keeps its place, so the entries after it would not move up.
    EXPECT_EQ(s->ints, (std::vector<int>{1, 0}));
    EXPECT_EQ(s->inner.n, 0);
    // One for each bad value, in document order: count, small, flag, kind, ratio, the second int
    // and the inner n. This is why indexes 5 and 6 can be checked by position; the entry index in
    // the path counts from 0.
    ASSERT_EQ(problems.size(), 7u);
    EXPECT_EQ(problems[0], "Sample/count: \"many\" is not a whole number in range");
    EXPECT_EQ(problems[5], "Sample/ints/int[1]: \"x\" is not a whole number in range");
    EXPECT_EQ(problems[6], "Sample/inner/n: \"2.5\" is not a whole number in range");
}

TEST(Xml, UnreadableTextGivesNothing) {
    // In turn: no text, no markup, a root that isn't closed, a root of another name, and a root
    // with the right name marked nil. The last is well formed but holds no record to return.
    const char* texts[] = {"", "not xml", "<Sample><count>1</count>", "<Other><count>1</count></Other>",
                           "<Sample xsi:nil=\"true\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"/>"};
    for (const char* t : texts) {
        SCOPED_TRACE(t);
        EXPECT_FALSE(XML::Deserialize<Sample>(t));
    }
}

}  // namespace
