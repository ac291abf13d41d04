#pragma once
// The player's card on the home page (MenuProfile): picture, name, and the LOG IN, FRIENDS and
// SIGN OUT buttons, at the page's left.

class Transform;

namespace MenuProfileCard {

void Build(Transform* homePage);

} // namespace MenuProfileCard
