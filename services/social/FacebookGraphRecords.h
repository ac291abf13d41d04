/*
 * Value types that the JSON utility fills by way of the JsonFields specialisations below: a list
 * pairs an answer's key with the member that receives it, and a nested record is read through its
 * own list. AppRequestsAskGet has no list, because it is filled in code from requests already
 * read.
 */
#pragma once
// The records of the social network's graph answers about friends and app requests, read with the
// JSON utility (field names are the answers' keys, all texts), and the requests grouped by sender.

#include "platform/serialization/JsonUtility.h"

#include <map>
#include <string>
#include <vector>

struct User {
    std::string name;
    std::string id;
};

// The answer wraps its array in an object: {"data":[{"name":"Ann","id":"12"}]} gives one User in
// data.
struct FacebookFriends {
    std::vector<User> data;
};

struct FacebookApplication {
    std::string id;
    std::string name;
    std::string category;
    std::string link;
};

struct AppRequest {
    FacebookApplication application;
    std::string created_time;
    std::string data;  // "ask", "give", or empty (missing in the answer)
    // The sender; from.id is the key the requests are grouped under.
    User from;
    User to;
    std::string id;
    std::string message;
};

struct AppRequests {
    std::vector<AppRequest> data;
};

struct AppRequestUser {
    std::string id;
    std::vector<FacebookFriends> apprequests;
};

struct AppRequestsByFriend {
    std::vector<AppRequestUser> friends;
};

// One sender's requests by kind.
struct AppRequestsAskGet {
    std::vector<AppRequest> asks;
    std::vector<AppRequest> gives;
    // Requests whose data is empty. A request with a text other than the two kinds goes into none
    // of the three lists.
    std::vector<AppRequest> empty;
};

template <>
struct JsonFields<User> {
    static constexpr auto list = std::make_tuple(JsonField{"name", &User::name}, JsonField{"id", &User::id});
};
template <>
struct JsonFields<FacebookFriends> {
    static constexpr auto list = std::make_tuple(JsonField{"data", &FacebookFriends::data});
};
template <>
struct JsonFields<FacebookApplication> {
    using A = FacebookApplication;
    static constexpr auto list = std::make_tuple(JsonField{"id", &A::id}, JsonField{"name", &A::name},
                                                 JsonField{"category", &A::category}, JsonField{"link", &A::link});
};
template <>
struct JsonFields<AppRequest> {
    using R = AppRequest;
    // The strings must match the answer's keys exactly; a member can be renamed freely as long as
    // its key stays.
    static constexpr auto list = std::make_tuple(
        JsonField{"application", &R::application}, JsonField{"created_time", &R::created_time}, JsonField{"data", &R::data},
        JsonField{"from", &R::from}, JsonField{"to", &R::to}, JsonField{"id", &R::id}, JsonField{"message", &R::message});
};
template <>
struct JsonFields<AppRequests> {
    static constexpr auto list = std::make_tuple(JsonField{"data", &AppRequests::data});
};
template <>
struct JsonFields<AppRequestUser> {
    static constexpr auto list =
        std::make_tuple(JsonField{"id", &AppRequestUser::id}, JsonField{"apprequests", &AppRequestUser::apprequests});
};
template <>
struct JsonFields<AppRequestsByFriend> {
    static constexpr auto list = std::make_tuple(JsonField{"friends", &AppRequestsByFriend::friends});
};
