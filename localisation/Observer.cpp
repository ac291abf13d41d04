/*
 * Ties an element's registration with the language handler to its enabled state.
 */
#include "localisation/Observer.h"

#include "localisation/LanguageHandler.h"

void Observer::OnEnable() { LanguageHandler::Register(this); }

void Observer::OnDisable() { LanguageHandler::Unregister(this); }
