#pragma once

struct AppContext;

// Checks the program user against the list of program users that the user's server
// keeps: clears `serverUserFound` and `serverUserLoggedIn`, then sets them when the name
// is on the list and its password is accepted. Without FTP settings it returns at once;
// a connection failure leaves both flags false.
void VerifyServerUserLogin(AppContext& app);
