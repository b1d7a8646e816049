#pragma once
// The plug-in's module state: the one launcher page.

class CHVRHomeDeck;

// Set by CreatePage, cleared by the page's destructor; the tip timer finds
// the page through it.
extern CHVRHomeDeck* g_pHomeDeck;
