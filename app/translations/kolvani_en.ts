<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Kolvani</name>
    <message id="hoerenPart">
        <source>Teil %1</source>
        <translation>Part %1</translation>
    </message>
    <message id="lesenPart">
        <source>Teil %1</source>
        <translation>Part %1</translation>
    </message>
    <message id="schreibenPart">
        <source>Teil %1</source>
        <translation>Part %1</translation>
    </message>
    <message id="sprechenPart">
        <source>Teil %1</source>
        <translation>Part %1</translation>
    </message>
    <message id="sprachbausteinePart">
        <source>Teil %1</source>
        <translation>Part %1</translation>
    </message>
    <message id="message">
        <source>Nachricht</source>
        <translation>Message</translation>
    </message>
    <message id="routerPageNotFound">
        <source>Seite nicht gefunden</source>
        <translation>Page not found</translation>
    </message>
    <message id="validationRequired">
        <source>Dieses Feld ist erforderlich</source>
        <translation>This field is required</translation>
    </message>
    <message id="validationEmailInvalid">
        <source>Bitte geben Sie eine gültige E-Mail ein</source>
        <translation>Please enter a valid email</translation>
    </message>
    <message id="validationPhoneInvalid">
        <source>Ungültige Telefonnummer.</source>
        <translation>Invalid phone number.</translation>
    </message>
    <message id="validationPasswordRequired">
        <source>Passwort ist erforderlich.</source>
        <translation>Password is required.</translation>
    </message>
    <message id="validationPasswordsDoNotMatch">
        <source>Passwörter stimmen nicht überein.</source>
        <translation>Passwords do not match.</translation>
    </message>
    <message id="validationPasswordTooShort">
        <source>Passwort muss mindestens 8 Zeichen haben</source>
        <translation>Password must be at least 8 characters</translation>
    </message>
    <message id="validationPasswordTooLong">
        <source>Das Passwort ist zu lang (höchstens 72 Byte).</source>
        <translation>The password is too long (72 bytes maximum).</translation>
    </message>
    <message id="validationPasswordUppercase">
        <source>Das Passwort muss mindestens einen Großbuchstaben enthalten.</source>
        <translation>The password must contain at least one uppercase letter.</translation>
    </message>
    <message id="validationPasswordDigit">
        <source>Das Passwort muss mindestens eine Ziffer enthalten.</source>
        <translation>The password must contain at least one digit.</translation>
    </message>
    <message id="validationPasswordSpecial">
        <source>Das Passwort muss mindestens ein Sonderzeichen enthalten (z. B. ! ? @ #).</source>
        <translation>The password must contain at least one special character (e.g. ! ? @ #).</translation>
    </message>
    <message id="emptyStateNoData">
        <source>Wir bereiten Ihre Übungen vor. Kommen Sie gleich wieder oder ziehen Sie zum Aktualisieren.</source>
        <translation>We're preparing your exercises. Come back in a moment or pull to retry.</translation>
    </message>
    <message id="emptyStateNoConnection">
        <source>Keine Verbindung. Prüfen Sie das Netzwerk und versuchen Sie es erneut.</source>
        <translation>No connection. Check your network and try again.</translation>
    </message>
    <message id="emptyStateLoadFailed">
        <source>Etwas ist schiefgelaufen. Bitte versuchen Sie es erneut.</source>
        <translation>Something went wrong. Please try again.</translation>
    </message>
    <message id="emptyStateRetry">
        <source>Wiederholen</source>
        <translation>Retry</translation>
    </message>
    <message id="connectivityOffline">
        <source>Du bist offline – deine Antworten bleiben gespeichert und werden gesendet, sobald die Verbindung zurück ist.</source>
        <translation>You're offline — your answers are kept and sent when the connection returns.</translation>
    </message>
    <message id="connectivityBackOnline">
        <source>Wieder online – dein Fortschritt wird synchronisiert …</source>
        <translation>Back online — syncing your progress…</translation>
    </message>
</context>
</TS>
