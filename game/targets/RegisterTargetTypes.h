/*
 * Declares the one call that registers the dummies and their hit responses.
 */
#pragma once
void RegisterTargetTypes();
