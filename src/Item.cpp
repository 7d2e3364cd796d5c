/*
 * Makes an item by moving both texts into place.
 */
#include "Item.h"

#include <utility>

Item::Item(std::string itemName, std::string itemDescription)
    : name(std::move(itemName)), description(std::move(itemDescription)) {}
