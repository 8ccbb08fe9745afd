#pragma once
// Registers the account screens of forms\acc with the screen registry: the opening balances
// (accopbal) with the net feed (accopnetfed) and the opening bills (accbillopdue), and the
// interest rate list (accintr) with its edit screen (accintrfed).
void registerAccScreens();
