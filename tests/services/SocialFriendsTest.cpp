// The friends screen against the local service server: the requests grouped by sender, the list
// with its request buttons and pictures, the login button swapped for the request button,
// select-all, asking the selected friends, and taking and answering requests.

#include "tests/services/SocialFixture.h"

#include "data/GameDataHandler.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Toggle.h"
#include "services/social/FacebookFriendsHandler.h"
#include "services/social/FacebookRequestFriendsHandler.h"

#include <random>

namespace {

using LoginType = LoginHandler::LoginType;

// Requests and List dereference the scene's singletons, so they hold only once FriendsScene is
// open; each test opens the scene before its first use of them.
FacebookRequestFriendsHandler& Requests() { return *FacebookRequestFriendsHandler::Instance; }
FacebookFriendsHandler& List() { return *FacebookFriendsHandler::Instance; }

// The sender's name is the same for every request, so only the id in `from` can tell senders
// apart, and that id is the key the grouping is looked up by.
AppRequest Request(const char* id, const char* from, const char* data)
{
    AppRequest r;
    r.id = id;
    r.from = {"Someone", from};
    r.data = data;
    return r;
}

// Keeps the order of the requests, so comparing the result also checks the order inside a group.
std::vector<std::string> Ids(const std::vector<AppRequest>& requests)
{
    std::vector<std::string> ids;
    for (const AppRequest& r : requests)
        ids.push_back(r.id);
    return ids;
}

// at() throws for an index past the list, and a negative index becomes a huge one and throws too,
// so a missing row fails the test instead of reading past the end.
UserItem& Row(int index)
{
    return *List().rows().at(static_cast<std::size_t>(index)).Get();
}

} // namespace

class FriendsScreen : public SocialGame {
protected:
    // Boots, logs in once (so the screen signs in again as it opens), opens the friends screen and
    // waits for its requests, friends and pictures.
    void OpenSignedIn(std::vector<std::string> serverArgs = {})
    {
        Boot(std::move(serverArgs));
        login().Login(LoginType::FACEBOOK);
        // Settle waits until no SDK request is pending, runs 30 frames and waits again, which also
        // catches requests started by the first answers.
        ASSERT_TRUE(Settle());
        OpenScene("FriendsScene");
        ASSERT_TRUE(Settle());
        ASSERT_TRUE(FacebookRequestFriendsHandler::Instance && FacebookFriendsHandler::Instance);
    }
};

TEST_F(FriendsScreen, RequestsAreGroupedBySenderIntoAsksGivesAndEmptyAndOtherDataIsDropped)
{
    // Offline there is no server to answer, so the groups checked below come from the hand-made
    // requests alone.
    Boot({}, false);
    OpenScene("FriendsScene");
    AppRequests requests;
    // Sender 7 covers each kind of data once plus an unknown word, sender 8 two of one kind, and
    // sender 9 only a word in the wrong case.
    requests.data = {Request("1", "7", "ask"), Request("2", "7", "give"), Request("3", "7", ""), Request("4", "7", "trade"),
                     Request("5", "8", "give"), Request("6", "8", "give"), Request("7", "9", "Ask")};
    Requests().DivideAppRequestByFriend(requests);
    struct Expected {
        const char* sender;
        std::vector<std::string> asks, gives, empty;
    };
    const Expected expected[] = {
        {"7", {"1"}, {"2"}, {"3"}},
        {"8", {}, {"5", "6"}, {}},
        {"9", {}, {}, {}},  // an entry, but "Ask" is not "ask"
    };
    // Together with the three at() look-ups below, the count proves there is no group for another
    // sender, and that a sender whose only request was dropped still has one.
    ASSERT_EQ(Requests().AppRequestsByFriend.size(), 3u);
    for (const Expected& e : expected) {
        const AppRequestsAskGet& group = Requests().AppRequestsByFriend.at(e.sender);
        EXPECT_EQ(Ids(group.asks), e.asks) << e.sender;
        EXPECT_EQ(Ids(group.gives), e.gives) << e.sender;
        EXPECT_EQ(Ids(group.empty), e.empty) << e.sender;
    }
}

TEST_F(FriendsScreen, AnEmptyFriendsListLeavesSelectAllAndAskSelectedAsTheyWere)
{
    Boot({}, false);
    OpenScene("FriendsScene");
    // The empty answer is handed straight to the handler, since an offline boot fetches none.
    List().OnFacebookFriendsLoaded(FacebookFriends{});
    EXPECT_FALSE(Requests().SelectAll->interactable);
    EXPECT_FALSE(Requests().AskSelectedButton->interactable);
    EXPECT_TRUE(List().rows().empty());
    // Offline and never signed in: the login button stays, no request button.
    EXPECT_TRUE(Requests().m_FacebookLoginButton->activeSelf());
    EXPECT_FALSE(Requests().m_FacebookRequestButton->activeSelf());
}

TEST_F(FriendsScreen, OpeningSignedInListsTheFriendsWithTheirRequestButtonsAndPictures)
{
    OpenSignedIn();
    EXPECT_FALSE(Requests().m_FacebookLoginButton->activeSelf());
    EXPECT_TRUE(Requests().m_FacebookRequestButton->activeSelf());
    EXPECT_TRUE(Requests().SelectAll->interactable);
    EXPECT_TRUE(Requests().AskSelectedButton->interactable);
    // The server's requests to the player: Maya ask, give and none; Ken give; Priya empty; Lars "trade".
    const AppRequestsAskGet& maya = Requests().AppRequestsByFriend.at("100002");
    EXPECT_EQ(maya.asks.size(), 1u);
    EXPECT_EQ(maya.gives.size(), 1u);
    EXPECT_EQ(maya.empty.size(), 1u);
    EXPECT_EQ(Requests().AppRequestsByFriend.at("100004").empty.size(), 1u);
    // Lars must have an entry, or at() would throw; his "trade" request leaves all three groups in
    // it empty.
    const AppRequestsAskGet& lars = Requests().AppRequestsByFriend.at("100005");
    EXPECT_TRUE(lars.asks.empty() && lars.gives.empty() && lars.empty.empty());
    struct Line {
        const char* name;
        bool send;
        bool receive;
    };
    // Send needs an ask from that friend and receive needs a give. Maya has both, Ken only a give,
    // and Priya's empty request, Lars's unknown one and Ada's lack of any enable neither button.
    const Line lines[] = {{"Maya Lopez", true, true}, {"Ken Ito", false, true}, {"Priya Nair", false, false},
                          {"Lars Berg", false, false}, {"Ada Okafor", false, false}};
    ASSERT_EQ(List().rows().size(), std::size(lines));
    for (int i = 0; i < static_cast<int>(std::size(lines)); ++i) {
        EXPECT_EQ(Row(i).itemIndex, i);
        EXPECT_EQ(Row(i).Name->text, lines[i].name);
        EXPECT_EQ(Row(i).SendButton->interactable, lines[i].send) << lines[i].name;
        EXPECT_EQ(Row(i).ReceiveButton->interactable, lines[i].receive) << lines[i].name;
    }
    // The picture is waited for by itself, on the last row, because the sprite is set on the row
    // separately from the list's texts.
    ASSERT_TRUE(AnalyticsFixture::RunUntilAnswered(*game, [] { return static_cast<bool>(Row(4).PlayerProfilePic); }));
    EXPECT_EQ(Row(4).ProfilePicture->sprite, Row(4).PlayerProfilePic);
}

TEST_F(FriendsScreen, SelectAllSelectsEveryRowAndAskingSendsOneAskToEachSelectedFriend)
{
    OpenSignedIn();
    ClearToast();
    // With nothing selected the call only shows the hint, so no Settle is needed before reading
    // the toast.
    Requests().AskSelected();
    EXPECT_EQ(ToastText(), "Please Select At Least One Friend");

    ASSERT_TRUE(input->Click("Friends_SelectAll"));
    EXPECT_EQ(Requests().selectedFriends,
              (std::vector<std::string>{"100002", "100003", "100004", "100005", "100006"}));
    // Unticking a row takes its friend out of the selection through the toggle's own event; the
    // remaining ids keep their order.
    Row(1).checkBox->SetIsOn(false);
    Row(0).checkBox->SetIsOn(false);
    EXPECT_EQ(Requests().selectedFriends, (std::vector<std::string>{"100004", "100005", "100006"}));
    // A second append of an id is kept, and asks that friend once.
    Requests().OnFriendSelected("100004", true);
    Requests().AskSelected();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(ToastText(), "Request Sent");
    // Reads Priya's own request list back from the server, so the check covers what arrived and
    // that the signed-in player is its sender.
    const std::string toPriya = Graph("100004/apprequests");
    EXPECT_NE(toPriya.find(R"("data":"ask","from":{"name":"Sam Tilt","id":"100001"})"), std::string::npos) << toPriya;
    // Maya was unticked before asking, so no ask may have reached her.
    EXPECT_EQ(Graph("100002/apprequests").find("\"ask\""), std::string::npos);
}

TEST_F(FriendsScreen, ReceivingTakesTheGiftsAsCoinsAndSendingAnswersTheAsksWithAGift)
{
    OpenSignedIn();
    const int coins = GameDataHandler::Instance->GameData->myGameCoins;
    // The id is copied before Receive, because taking the gift may change the groups it is read
    // from.
    const std::string giftId = Requests().AppRequestsByFriend.at("100002").gives.at(0).id;
    LogCapture::Clear();
    Row(0).Receive();
    ASSERT_TRUE(Settle());
    // Taking a gift is expected to log its id at Error level; the log was cleared just before, so
    // the entry stems from this Receive.
    EXPECT_TRUE(LogCapture::Contains(LogLevel::Error, giftId));
    EXPECT_EQ(GameDataHandler::Instance->GameData->myGameCoins, coins + 50);
    EXPECT_FALSE(Row(0).ReceiveButton->interactable);
    // The quotes around the id keep it from matching inside a longer one.
    EXPECT_EQ(Graph("100001/apprequests").find("\"" + giftId + "\""), std::string::npos);
    // Receiving again gives nothing more.
    Row(0).Receive();
    EXPECT_EQ(GameDataHandler::Instance->GameData->myGameCoins, coins + 50);

    Row(0).Send();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(ToastText(), "Gift Sent");
    EXPECT_FALSE(Row(0).SendButton->interactable);
    EXPECT_NE(Graph("100002/apprequests").find(R"("data":"give","from":{"name":"Sam Tilt")"), std::string::npos);
    // Maya's was the only ask the player had, so once it is answered the server's list holds none.
    EXPECT_EQ(Graph("100001/apprequests").find(R"("data":"ask")"), std::string::npos);
}

TEST_F(FriendsScreen, AGiftTakenWhileTheServerIsDownPaysNothingUntilTheServerConfirmsItAndThenOnce)
{
    // The random suffix gives each run its own folder, which both server processes of this test
    // use to share their state.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("tiltrider-gifts-" + std::to_string(std::random_device{}()));
    OpenSignedIn({"--data", folder.string()});
    const int coins = GameDataHandler::Instance->GameData->myGameCoins;
    const std::string giftId = Requests().AppRequestsByFriend.at("100002").gives.at(0).id;
    // Taken from the last colon, as an earlier one belongs to the scheme. The game keeps the
    // address it was booted with, so the second server must listen on the same port, and the port
    // must be read before the first one is destroyed.
    const std::string port = server->origin().substr(server->origin().rfind(':') + 1);

    server.reset();
    ClearToast();
    Row(0).Receive();
    // A failed request counts as answered too, so Settle ends although the server is gone.
    ASSERT_TRUE(Settle());
    EXPECT_EQ(GameDataHandler::Instance->GameData->myGameCoins, coins) << "nothing confirmed, nothing paid";
    EXPECT_EQ(ToastText(), "Request Failed");
    EXPECT_TRUE(Row(0).ReceiveButton->interactable) << "the gift can be received again";
    // The unconfirmed gift stays noted as pending, so a later attempt can still be paid.
    EXPECT_EQ(Requests().PendingGifts().count(giftId), 1u);

    // The server comes back with what it held; the screen is refreshed and the gift taken.
    server = std::make_unique<DevServerProcess>("none", std::filesystem::path{},
                                                std::vector<std::string>{"--data", folder.string(), "--port", port});
    ASSERT_FALSE(server->origin().empty());
    Requests().RequestButton();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(GameDataHandler::Instance->GameData->myGameCoins, coins) << "refreshing pays nothing";
    Row(0).Receive();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(GameDataHandler::Instance->GameData->myGameCoins, coins + 50);
    EXPECT_TRUE(Requests().PendingGifts().empty());
    // Refreshes and receives once more after the payment, to show that neither step pays the same
    // gift again.
    Requests().RequestButton();
    ASSERT_TRUE(Settle());
    Row(0).Receive();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(GameDataHandler::Instance->GameData->myGameCoins, coins + 50) << "a gift pays once";
    // The error_code overload keeps a failed clean-up from throwing and failing the test.
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

TEST_F(FriendsScreen, AGiftWhoseAnswerWasLostIsPaidOnceWhenTheScreenLoadsAgain)
{
    // Must be set before OpenSignedIn, because Boot copies the limit into the game's options.
    graphTimeoutSeconds = 1.0;
    OpenSignedIn({"--graph-delete", "late"});
    const int coins = GameDataHandler::Instance->GameData->myGameCoins;
    const std::string giftId = Requests().AppRequestsByFriend.at("100002").gives.at(0).id;
    Row(0).Receive();
    ASSERT_TRUE(Settle());
    // The server took the gift, but its answer did not come in time.
    EXPECT_EQ(Graph("100001/apprequests").find("\"" + giftId + "\""), std::string::npos);
    // From the game's side a lost answer looks like a failure: no coins yet, and the gift stays
    // pending.
    EXPECT_EQ(GameDataHandler::Instance->GameData->myGameCoins, coins);
    EXPECT_EQ(Requests().PendingGifts().count(giftId), 1u);

    // The next load asks again with the same claim, and the server confirms it: paid once.
    Requests().RequestButton();
    // No Receive is called here: the refresh alone settles the pending gift. In the test above the
    // server still held the gift, and there a refresh paid nothing.
    ASSERT_TRUE(Settle());
    EXPECT_EQ(GameDataHandler::Instance->GameData->myGameCoins, coins + 50);
    EXPECT_TRUE(Requests().PendingGifts().empty());
    Requests().RequestButton();
    ASSERT_TRUE(Settle());
    // With no gift pending any more, a further refresh leaves the coins at one payment of 50.
    EXPECT_EQ(GameDataHandler::Instance->GameData->myGameCoins, coins + 50);
    // Another claim on a gift already taken is refused.
    const HttpClient::Response other =
        HttpClient::Post(server->origin() + "/social/graph/" + giftId, "method=delete&claim=someone-else",
                         "application/x-www-form-urlencoded", {"Authorization: Bearer dev-graph-token"}, 5.0);
    // The body is compared whole, so the server has to refuse in exactly this form.
    EXPECT_EQ(other.body, R"({"success":false})");
}
