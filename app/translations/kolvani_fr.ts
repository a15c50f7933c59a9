<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>Kolvani</name>
    <message id="hoerenPart">
        <source>Teil %1</source>
        <translation>Partie %1</translation>
    </message>
    <message id="lesenPart">
        <source>Teil %1</source>
        <translation>Partie %1</translation>
    </message>
    <message id="schreibenPart">
        <source>Teil %1</source>
        <translation>Partie %1</translation>
    </message>
    <message id="sprechenPart">
        <source>Teil %1</source>
        <translation>Partie %1</translation>
    </message>
    <message id="sprachbausteinePart">
        <source>Teil %1</source>
        <translation>Partie %1</translation>
    </message>
    <message id="message">
        <source>Nachricht</source>
        <translation>Message</translation>
    </message>
    <message id="routerPageNotFound">
        <source>Seite nicht gefunden</source>
        <translation>Page introuvable</translation>
    </message>
    <message id="validationRequired">
        <source>Dieses Feld ist erforderlich</source>
        <translation>Ce champ est obligatoire</translation>
    </message>
    <message id="validationEmailInvalid">
        <source>Bitte geben Sie eine gültige E-Mail ein</source>
        <translation>Veuillez entrer un email valide</translation>
    </message>
    <message id="validationPhoneInvalid">
        <source>Ungültige Telefonnummer.</source>
        <translation>Numéro de téléphone invalide.</translation>
    </message>
    <message id="validationPasswordRequired">
        <source>Passwort ist erforderlich.</source>
        <translation>Le mot de passe est requis.</translation>
    </message>
    <message id="validationPasswordsDoNotMatch">
        <source>Passwörter stimmen nicht überein.</source>
        <translation>Les mots de passe ne correspondent pas.</translation>
    </message>
    <message id="validationPasswordTooShort">
        <source>Passwort muss mindestens 8 Zeichen haben</source>
        <translation>Le mot de passe doit contenir au moins 8 caractères</translation>
    </message>
    <message id="validationPasswordTooLong">
        <source>Das Passwort ist zu lang (höchstens 72 Byte).</source>
        <translation>Le mot de passe est trop long (72 octets maximum).</translation>
    </message>
    <message id="validationPasswordUppercase">
        <source>Das Passwort muss mindestens einen Großbuchstaben enthalten.</source>
        <translation>Le mot de passe doit contenir au moins une majuscule.</translation>
    </message>
    <message id="validationPasswordDigit">
        <source>Das Passwort muss mindestens eine Ziffer enthalten.</source>
        <translation>Le mot de passe doit contenir au moins un chiffre.</translation>
    </message>
    <message id="validationPasswordSpecial">
        <source>Das Passwort muss mindestens ein Sonderzeichen enthalten (z. B. ! ? @ #).</source>
        <translation>Le mot de passe doit contenir au moins un caractère spécial (ex. ! ? @ #).</translation>
    </message>
    <message id="emptyStateNoData">
        <source>Wir bereiten Ihre Übungen vor. Kommen Sie gleich wieder oder ziehen Sie zum Aktualisieren.</source>
        <translation>On prépare vos exercices. Revenez dans un moment ou tirez pour réessayer.</translation>
    </message>
    <message id="emptyStateNoConnection">
        <source>Keine Verbindung. Prüfen Sie das Netzwerk und versuchen Sie es erneut.</source>
        <translation>Pas de connexion. Vérifiez le réseau et réessayez.</translation>
    </message>
    <message id="emptyStateLoadFailed">
        <source>Etwas ist schiefgelaufen. Bitte versuchen Sie es erneut.</source>
        <translation>Une erreur est survenue. Réessayez.</translation>
    </message>
    <message id="emptyStateRetry">
        <source>Wiederholen</source>
        <translation>Réessayer</translation>
    </message>
    <message id="connectivityOffline">
        <source>Du bist offline – deine Antworten bleiben gespeichert und werden gesendet, sobald die Verbindung zurück ist.</source>
        <translation>Tu es hors ligne — tes réponses sont conservées et envoyées au retour de la connexion.</translation>
    </message>
    <message id="connectivityBackOnline">
        <source>Wieder online – dein Fortschritt wird synchronisiert …</source>
        <translation>Connexion rétablie — synchronisation en cours…</translation>
    </message>
</context>
</TS>
