#include "Item.h"

#include <utility>

Item::Item(std::string name, std::string description)
    : name(std::move(name)), description(std::move(description)) {}
