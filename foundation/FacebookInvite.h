#pragma once

// The invite of the screens with a Facebook link (find friends, settings):
// without network the alert; on a phone the service's public web site shared
// through Facebook (no title, description or picture); elsewhere nothing.
namespace FacebookInvite {

void Share();

} // namespace FacebookInvite
