<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>Kolvani</name>
    <message id="hoerenPart">
        <source>Teil %1</source>
        <translation>Teil %1</translation>
    </message>
    <message id="lesenPart">
        <source>Teil %1</source>
        <translation>Teil %1</translation>
    </message>
    <message id="schreibenPart">
        <source>Teil %1</source>
        <translation>Teil %1</translation>
    </message>
    <message id="sprechenPart">
        <source>Teil %1</source>
        <translation>Teil %1</translation>
    </message>
    <message id="sprachbausteinePart">
        <source>Teil %1</source>
        <translation>Teil %1</translation>
    </message>
    <message id="message">
        <source>Nachricht</source>
        <translation>Nachricht</translation>
    </message>
    <message id="routerPageNotFound">
        <source>Seite nicht gefunden</source>
        <translation>Seite nicht gefunden</translation>
    </message>
    <message id="validationRequired">
        <source>Dieses Feld ist erforderlich</source>
        <translation>Dieses Feld ist erforderlich</translation>
    </message>
    <message id="validationEmailInvalid">
        <source>Bitte geben Sie eine gültige E-Mail ein</source>
        <translation>Bitte geben Sie eine gültige E-Mail ein</translation>
    </message>
    <message id="validationPhoneInvalid">
        <source>Ungültige Telefonnummer.</source>
        <translation>Ungültige Telefonnummer.</translation>
    </message>
    <message id="validationPasswordRequired">
        <source>Passwort ist erforderlich.</source>
        <translation>Passwort ist erforderlich.</translation>
    </message>
    <message id="validationPasswordsDoNotMatch">
        <source>Passwörter stimmen nicht überein.</source>
        <translation>Passwörter stimmen nicht überein.</translation>
    </message>
    <message id="validationPasswordTooShort">
        <source>Passwort muss mindestens 8 Zeichen haben</source>
        <translation>Passwort muss mindestens 8 Zeichen haben</translation>
    </message>
    <message id="validationPasswordTooLong">
        <source>Das Passwort ist zu lang (höchstens 72 Byte).</source>
        <translation>Das Passwort ist zu lang (höchstens 72 Byte).</translation>
    </message>
    <message id="validationPasswordUppercase">
        <source>Das Passwort muss mindestens einen Großbuchstaben enthalten.</source>
        <translation>Das Passwort muss mindestens einen Großbuchstaben enthalten.</translation>
    </message>
    <message id="validationPasswordDigit">
        <source>Das Passwort muss mindestens eine Ziffer enthalten.</source>
        <translation>Das Passwort muss mindestens eine Ziffer enthalten.</translation>
    </message>
    <message id="validationPasswordSpecial">
        <source>Das Passwort muss mindestens ein Sonderzeichen enthalten (z. B. ! ? @ #).</source>
        <translation>Das Passwort muss mindestens ein Sonderzeichen enthalten (z. B. ! ? @ #).</translation>
    </message>
    <message id="emptyStateNoData">
        <source>Wir bereiten Ihre Übungen vor. Kommen Sie gleich wieder oder ziehen Sie zum Aktualisieren.</source>
        <translation>Wir bereiten Ihre Übungen vor. Kommen Sie gleich wieder oder ziehen Sie zum Aktualisieren.</translation>
    </message>
    <message id="emptyStateNoConnection">
        <source>Keine Verbindung. Prüfen Sie das Netzwerk und versuchen Sie es erneut.</source>
        <translation>Keine Verbindung. Prüfen Sie das Netzwerk und versuchen Sie es erneut.</translation>
    </message>
    <message id="emptyStateLoadFailed">
        <source>Etwas ist schiefgelaufen. Bitte versuchen Sie es erneut.</source>
        <translation>Etwas ist schiefgelaufen. Bitte versuchen Sie es erneut.</translation>
    </message>
    <message id="emptyStateRetry">
        <source>Wiederholen</source>
        <translation>Wiederholen</translation>
    </message>
    <message id="connectivityOffline">
        <source>Du bist offline – deine Antworten bleiben gespeichert und werden gesendet, sobald die Verbindung zurück ist.</source>
        <translation>Du bist offline – deine Antworten bleiben gespeichert und werden gesendet, sobald die Verbindung zurück ist.</translation>
    </message>
    <message id="connectivityBackOnline">
        <source>Wieder online – dein Fortschritt wird synchronisiert …</source>
        <translation>Wieder online – dein Fortschritt wird synchronisiert …</translation>
    </message>
</context>
</TS>
