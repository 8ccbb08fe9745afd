#pragma once
// The SMS gateway client and the test mail. The company's SMS code is the setting COMPSMSCD;
// a code with an account in the installation's settings ([sms-<CODE>] of installcfg: kind,
// address, name, password, key, sender, campaign) goes to that account's gateway, every other
// code to the maker's SMS service ([sms] service). Every value in an address is percent-encoded
// in full; an address written without a scheme goes over HTTPS; keys and passwords never reach
// a log or a message.
#include "decimal.h"
#include <QString>

enum class SmsKind { GroupSend, SendPage, CampaignApi, SendJsp, OwnApi, OwnService };

struct SmsAccount {
    SmsKind kind = SmsKind::OwnService;
    QString address, name, password, key, sender, campaign;
};

// The account of an SMS code: its section in the installation's settings, otherwise the
// maker's SMS service.
SmsAccount smsAccount(const QString& code);
// The request of one message: method and full address (for sending; never for a log).
struct SmsRequest {
    QByteArray method;
    QString url;
};
SmsRequest smsRequest(const SmsAccount& a, const Decimal& smsNo, const QString& message);

// The gateway's reply body, or "ERROR" when both tries failed (or the number is not a mobile
// number's digits).
QString sendsms(const Decimal& sms_no, const QString& sms_msg);
QString SendMail();

QString RandGenHex();
QString GenerateTokan();
QString zavUEnc();
