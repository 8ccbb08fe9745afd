#pragma once
// Settings of the installation that no company database holds: the addresses and accounts of
// the outside services (GST tool service, update service, SMS gateways, mail service) and the
// server account that remote desktops use. They live in one INI file beside the database
// password (ZAV_SERVICES_FILE, else $ZAV_CONFIG_DIR/services.ini, else
// ~/.config/zav/services.ini). A file that others than its owner may read or write is not
// used, so keys never sit in a shared place; values are never written to a log.
//
//   [gst]      host=https://...            GST tool service (taxpayer search, e-way bills, distance)
//              gstr2a_url=  gstr2a_user=  gstr2a_password=
//   [update]   host=https://...            update service
//   [sms]      service=https://...         the maker's SMS service (codes without an account)
//              mail=https://...  mail_to=  mail_from=
//   [sms-<CODE>] kind= address= name= password= key= sender= campaign=
//   [database] remote_account=zavapp       server account granted to remote desktops
#include <QString>
#include <QStringList>

namespace installcfg {

QString filePath();
// The trimmed value of "section/key"; empty when missing or when the file is not used.
QString value(const QString& key);
// The section names of the file ("gst", "sms-ABC1234", ...).
QStringList sections();
// Why the file was not used (empty when it was read or is simply missing).
QString refusal();
// Forgets what was read, so the next call reads the file again (after editing, in tests).
void reload();

} // namespace installcfg
