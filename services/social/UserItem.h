#pragma once
// One row of the friends list: the friend's name and picture, a check box that selects the
// friend, RECEIVE (takes the friend's gifts) and SEND (answers the friend's asks with a gift),
// both usable only while such requests exist.

#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/ui/Sprite.h"

#include <functional>
#include <string>

class Button;
class Image;
class Text;
class Toggle;

class UserItem : public Component {
public:
    // scene data
    Text* Name = nullptr;
    Image* ProfilePicture = nullptr;
    Toggle* checkBox = nullptr;
    Button* ReceiveButton = nullptr;
    Button* SendButton = nullptr;

    // state
    std::string userID;
    int itemIndex = 0;
    Sprite PlayerProfilePic;

    // Takes the friend's gifts off the social network (their ids go to the error-level log); each
    // pays its coins once the network confirmed it taken (FacebookRequestFriendsHandler::TakeGift).
    // RECEIVE is not usable afterwards, until a gift whose taking got no answer comes back.
    void Receive();
    // Answers the friend's asks with one gift and removes the asks; SEND is not usable afterwards.
    void Send();
    // A routine: downloads url; passes the picture to callback when it passed the checks.
    Routine DownloadPicture(std::string url, std::function<void(const Sprite&)> callback);
    void MyPictureCallback(const Sprite& picture);

    // engine hooks
    // Asks the graph for the friend's picture.
    void Start() override;
};
