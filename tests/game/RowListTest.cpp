// The rows of a collection popup: built in id order, placed after they are
// set up, and a row that is gone skipped without moving the ids of the others.
#include "game/ui/RowList.h"
#include "engine/Engine.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks how a row list fills itself, either from children already under a parent or by copying a
// template, and how it answers once a row is destroyed. A probe row keeps its id and writes to a
// log that this pointer shares with the fixture. SetUp points it at the fixture's vector and
// TearDown clears it, so a probe set up outside a test logs nothing.
std::vector<std::string>* g_calls = nullptr;

class ProbeRow final : public eng::ComponentOf<ProbeRow> {
public:
    int id = -1;
    void Init(int rowId) {
        id = rowId;
        if (g_calls) g_calls->push_back("init " + std::to_string(rowId));
    }
};

struct RowListTest : ::testing::Test {
    eng::Engine engine;
    std::vector<std::string> calls;
    void SetUp() override { g_calls = &calls; }
    void TearDown() override { g_calls = nullptr; }

    // Goes through each() rather than at(), so the result shows both which rows are handed out and
    // in what order.
    std::vector<int> visitedIds(const RowList<ProbeRow>& rows) {
        std::vector<int> ids;
        rows.each([&ids](ProbeRow& r) { ids.push_back(r.id); });
        return ids;
    }
};

TEST_F(RowListTest, AdoptedRowsTakeTheirIdsFromTheChildOrderAndAtAnswersOnlyInsideTheList) {
    eng::GameObject* content = engine.createObject("Content");
    // The names are not in alphabetical order: a list sorted by name would put "a" at id 0 while
    // child(0) is "c", and the object check below would fail.
    for (const char* name : {"c", "a", "b"}) engine.createObject(name, content);
    RowList<ProbeRow> rows;
    rows.adopt(*content);

    ASSERT_EQ(rows.size(), 3u);
    for (int id = 0; id < 3; ++id) {
        SCOPED_TRACE(id);
        ASSERT_NE(rows.at(id), nullptr);
        EXPECT_EQ(rows.at(id)->id, id);
        EXPECT_EQ(rows.at(id)->gameObject(), content->child(static_cast<size_t>(id)));
    }
    EXPECT_EQ(rows.at(-1), nullptr);
    EXPECT_EQ(rows.at(3), nullptr);
    EXPECT_EQ(visitedIds(rows), (std::vector<int>{0, 1, 2}));
}

TEST_F(RowListTest, CopiedRowsAreSetUpBeforeTheyArePlacedUnderTheContent) {
    eng::GameObject* templ = engine.createObject("item");
    eng::GameObject* content = engine.createObject("Content");
    RowList<ProbeRow> rows;
    // The callback writes to the same log as Init, so one list shows how the two interleave. An
    // ASSERT failing in here leaves only the callback, not the test.
    rows.copy(*templ, *content, 3, [this](eng::GameObject& row, int id) {
        ASSERT_NE(row.getComponent<ProbeRow>(), nullptr);
        calls.push_back("place " + std::to_string(id));
        row.transform().setLocalPosition({0, -10.0f * static_cast<float>(id), 0});
    });

    EXPECT_EQ(calls, (std::vector<std::string>{"init 0", "place 0", "init 1", "place 1", "init 2", "place 2"}));
    ASSERT_EQ(content->children().size(), 3u);
    EXPECT_EQ(templ->getComponent<ProbeRow>(), nullptr) << "the template itself stays a bare template";
    for (int id = 0; id < 3; ++id) {
        SCOPED_TRACE(id);
        EXPECT_EQ(rows.at(id)->gameObject()->parent(), content);
        EXPECT_FLOAT_EQ(rows.at(id)->gameObject()->transform().localPosition().y, -10.0f * static_cast<float>(id));
    }
}

TEST_F(RowListTest, ARowThatIsGoneIsSkippedAndTheOthersKeepTheirIds) {
    eng::GameObject* content = engine.createObject("Content");
    for (int i = 0; i < 3; ++i) engine.createObject("row", content);
    RowList<ProbeRow> rows;
    rows.adopt(*content);
    engine.destroy(content->child(1));
    engine.tick(0.016f);

    // The size counts slots, not living rows: slot 1 stays and answers null, so the row with id 2
    // is still found at 2.
    EXPECT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows.at(1), nullptr);
    ASSERT_NE(rows.at(2), nullptr);
    EXPECT_EQ(rows.at(2)->id, 2);
    EXPECT_EQ(visitedIds(rows), (std::vector<int>{0, 2}));
}

}  // namespace
