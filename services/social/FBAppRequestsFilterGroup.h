#pragma once
#include <map>
#include <string>
#include <variant>
#include <vector>

/// A filter group for app requests: "name" (the group's name) and
/// "user_ids" (the users' ids). Nothing in the game builds one yet.
class FBAppRequestsFilterGroup : public std::map<std::string, std::variant<std::string, std::vector<std::string>>> {
public:
    FBAppRequestsFilterGroup(const std::string& name, const std::vector<std::string>& user_ids) {
        emplace("name", name);
        emplace("user_ids", user_ids);
    }
};
