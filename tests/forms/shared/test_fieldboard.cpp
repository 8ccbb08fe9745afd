// The value labels of a list screen filled record after record: a fill leaves what clear() and
// the puts would, and an unchanged text leaves its label as it is.
#include "fieldboard.h"
#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Counts the layout requests a label sends its page: a label whose text changes asks for one.
class LayoutRequests : public QObject {
public:
    int seen = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::LayoutRequest) ++seen;
        return false;
    }
};

TEST(FieldBoard, AFillEmptiesWhatIsNotPutAndKeepsTheKeptAndUnchangedLabels)
{
    QWidget page;
    new QGridLayout(&page);
    FieldBoard board;
    for (const char* n : {"party", "agent", "amount", "title"}) board.add(&page, QLatin1String(n), QString());
    board.put(QStringLiteral("party"), QStringLiteral("RAM TEXTILES"));
    board.put(QStringLiteral("agent"), QStringLiteral("SURESH"));
    board.put(QStringLiteral("amount"), QStringLiteral("100.00"));
    board.put(QStringLiteral("title"), QStringLiteral("SALES"));
    {
        const FieldBoard::Fill fill(board, {QStringLiteral("title")});
        board.put(QStringLiteral("party"), QStringLiteral("RAM TEXTILES"));
        board.put(QStringLiteral("amount"), QStringLiteral("250.00"));
        // Until the fill ends the earlier values stand.
        EXPECT_EQ(board.text(QStringLiteral("agent")), QStringLiteral("SURESH"));
    }
    struct Case { const char* name; const char* text; } cases[] = {
        {"party", "RAM TEXTILES"}, {"agent", ""}, {"amount", "250.00"}, {"title", "SALES"}};
    for (const Case& c : cases) EXPECT_EQ(board.text(QLatin1String(c.name)), QLatin1String(c.text)) << c.name;
    // A plain clear() after the fill still empties every value but those kept.
    board.clear({QStringLiteral("amount")});
    EXPECT_EQ(board.text(QStringLiteral("party")), QString());
    EXPECT_EQ(board.text(QStringLiteral("amount")), QStringLiteral("250.00"));
}

TEST(FieldBoard, AFillOfTheSameTextsAsksForNoLayout)
{
    QWidget page;
    new QGridLayout(&page);
    FieldBoard board;
    QLabel* party = board.add(&page, QStringLiteral("party"), QStringLiteral("Party"));
    board.put(QStringLiteral("party"), QStringLiteral("RAM TEXTILES"));
    page.show();
    QCoreApplication::sendPostedEvents();
    LayoutRequests requests;
    party->installEventFilter(&requests);
    page.installEventFilter(&requests);
    {
        const FieldBoard::Fill fill(board, {});
        board.put(QStringLiteral("party"), QStringLiteral("RAM TEXTILES"));
    }
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(requests.seen, 0);
    EXPECT_EQ(party->text(), QStringLiteral("RAM TEXTILES"));
}

} // namespace
