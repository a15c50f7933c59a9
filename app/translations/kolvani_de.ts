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
    <message id="networkErrorGeneric">
        <source>Etwas ist schiefgelaufen. Bitte versuchen Sie es erneut.</source>
        <translation>Etwas ist schiefgelaufen. Bitte versuchen Sie es erneut.</translation>
    </message>
    <message id="networkErrorRateLimit">
        <source>Du hast es zu oft versucht. Warte kurz und versuche es erneut.</source>
        <translation>Du hast es zu oft versucht. Warte kurz und versuche es erneut.</translation>
    </message>
    <message id="networkErrorServerUnavailable">
        <source>Server nicht erreichbar. Versuchen Sie es später erneut.</source>
        <translation>Server nicht erreichbar. Versuchen Sie es später erneut.</translation>
    </message>
    <message id="networkErrorNoInternet">
        <source>Keine Verbindung. Prüfen Sie das Netzwerk und versuchen Sie es erneut.</source>
        <translation>Keine Verbindung. Prüfen Sie das Netzwerk und versuchen Sie es erneut.</translation>
    </message>
    <message id="networkErrorTimeout">
        <source>Zeitüberschreitung. Prüfen Sie Ihre Verbindung.</source>
        <translation>Zeitüberschreitung. Prüfen Sie Ihre Verbindung.</translation>
    </message>
    <message id="networkErrorServer">
        <source>Serverfehler. Versuchen Sie es später erneut.</source>
        <translation>Serverfehler. Versuchen Sie es später erneut.</translation>
    </message>
    <message id="networkErrorNotFound">
        <source>Ressource nicht gefunden.</source>
        <translation>Ressource nicht gefunden.</translation>
    </message>
    <message id="credentialStoreTimeout">
        <source>Der Passwortspeicher des Systems antwortet nicht. Bitte versuchen Sie es erneut.</source>
        <translation>Der Passwortspeicher des Systems antwortet nicht. Bitte versuchen Sie es erneut.</translation>
    </message>
    <message id="guestWritingQuotaExceeded">
        <source>Sie haben das Demo-Limit von 3 Schreiben-Einreichungen pro Stunde erreicht. Versuchen Sie es später erneut oder erstellen Sie ein Konto.</source>
        <translation>Sie haben das Demo-Limit von 3 Schreiben-Einreichungen pro Stunde erreicht. Versuchen Sie es später erneut oder erstellen Sie ein Konto.</translation>
    </message>
    <message id="writingDailyLimit">
        <source>Sie haben Ihre 2 Schreiben-Korrekturen für heute verbraucht. Versuchen Sie es morgen erneut.</source>
        <translation>Sie haben Ihre 2 Schreiben-Korrekturen für heute verbraucht. Versuchen Sie es morgen erneut.</translation>
    </message>
    <message id="writingContentRequired">
        <source>Schreiben Sie Ihren Text, bevor Sie absenden.</source>
        <translation>Schreiben Sie Ihren Text, bevor Sie absenden.</translation>
    </message>
    <message id="authInvalidCredentials">
        <source>Ungültiger Identifikator oder Passwort.</source>
        <translation>Ungültiger Identifikator oder Passwort.</translation>
    </message>
    <message id="authEmailNotVerified">
        <source>Bitte bestätigen Sie Ihre E-Mail-Adresse. Bei Bedarf haben wir einen neuen Bestätigungslink gesendet.</source>
        <translation>Bitte bestätigen Sie Ihre E-Mail-Adresse. Bei Bedarf haben wir einen neuen Bestätigungslink gesendet.</translation>
    </message>
    <message id="authSessionExpired">
        <source>Ihre Sitzung ist abgelaufen. Bitte melden Sie sich erneut an.</source>
        <translation>Ihre Sitzung ist abgelaufen. Bitte melden Sie sich erneut an.</translation>
    </message>
    <message id="authSessionRevoked">
        <source>Sie haben sich auf einem anderen Gerät angemeldet. Bitte melden Sie sich hier erneut an.</source>
        <translation>Sie haben sich auf einem anderen Gerät angemeldet. Bitte melden Sie sich hier erneut an.</translation>
    </message>
    <message id="authUnauthorized">
        <source>Nicht autorisiert. Bitte melden Sie sich erneut an.</source>
        <translation>Nicht autorisiert. Bitte melden Sie sich erneut an.</translation>
    </message>
    <message id="examDayNoPlaysLeft">
        <source>Diese Aufnahme wurde bereits abgespielt.</source>
        <translation>Diese Aufnahme wurde bereits abgespielt.</translation>
    </message>
    <message id="listeningRemarkNothingToGrade">
        <source>Für diesen Teil gibt es nichts zu bewerten.</source>
        <translation>Für diesen Teil gibt es nichts zu bewerten.</translation>
    </message>
    <message id="listeningRemarkNoCorrectAnswer">
        <source>Noch keine richtige Antwort. Hören Sie die Aufnahme erneut.</source>
        <translation>Noch keine richtige Antwort. Hören Sie die Aufnahme erneut.</translation>
    </message>
    <message id="listeningRemarkLow">
        <source>Noch schwach: achten Sie auf jedes Detail in den Aussagen.</source>
        <translation>Noch schwach: achten Sie auf jedes Detail in den Aussagen.</translation>
    </message>
    <message id="listeningRemarkProgress">
        <source>Guter Fortschritt: konzentrieren Sie sich auf Schlüsselwörter.</source>
        <translation>Guter Fortschritt: konzentrieren Sie sich auf Schlüsselwörter.</translation>
    </message>
    <message id="listeningRemarkSolid">
        <source>Solide Leistung: üben Sie weiter mit verschiedenen Texten.</source>
        <translation>Solide Leistung: üben Sie weiter mit verschiedenen Texten.</translation>
    </message>
    <message id="listeningRemarkVeryGood">
        <source>Sehr gute Leistung: Sie erfassen die Aussagen gut.</source>
        <translation>Sehr gute Leistung: Sie erfassen die Aussagen gut.</translation>
    </message>
    <message id="listeningRemarkFullMarks">
        <source>Volle Punktzahl: alle Antworten sind richtig.</source>
        <translation>Volle Punktzahl: alle Antworten sind richtig.</translation>
    </message>
    <message id="listeningAudioTokenExpired">
        <source>Der Audio-Link ist abgelaufen. Bitte erneut abspielen.</source>
        <translation>Der Audio-Link ist abgelaufen. Bitte erneut abspielen.</translation>
    </message>
    <message id="authAccountInactive">
        <source>Konto ist inaktiv. Bitte kontaktieren Sie Ihren Schuladministrator.</source>
        <translation>Konto ist inaktiv. Bitte kontaktieren Sie Ihren Schuladministrator.</translation>
    </message>
    <message id="authIdentifierNotFound">
        <source>Identifikator nicht gefunden. Bitte überprüfen Sie Ihre E-Mail.</source>
        <translation>Identifikator nicht gefunden. Bitte überprüfen Sie Ihre E-Mail.</translation>
    </message>
    <message id="authUserNotFound">
        <source>Benutzer nicht gefunden. Bitte überprüfen Sie Ihr Reset-Token.</source>
        <translation>Benutzer nicht gefunden. Bitte überprüfen Sie Ihr Reset-Token.</translation>
    </message>
    <message id="authLoginFailed">
        <source>Anmeldung fehlgeschlagen</source>
        <translation>Anmeldung fehlgeschlagen</translation>
    </message>
    <message id="authValidationError">
        <source>Datenvalidierungsfehler</source>
        <translation>Datenvalidierungsfehler</translation>
    </message>
    <message id="validationPasswordMinEight">
        <source>Passwort muss mindestens 8 Zeichen haben</source>
        <translation>Passwort muss mindestens 8 Zeichen haben</translation>
    </message>
    <message id="validationPasswordTooLong">
        <source>Das Passwort ist zu lang (höchstens 72 Byte).</source>
        <translation>Das Passwort ist zu lang (höchstens 72 Byte).</translation>
    </message>
    <message id="validationPasswordNeedsUppercase">
        <source>Das Passwort muss mindestens einen Großbuchstaben enthalten.</source>
        <translation>Das Passwort muss mindestens einen Großbuchstaben enthalten.</translation>
    </message>
    <message id="validationPasswordNeedsDigit">
        <source>Das Passwort muss mindestens eine Ziffer enthalten.</source>
        <translation>Das Passwort muss mindestens eine Ziffer enthalten.</translation>
    </message>
    <message id="validationPasswordNeedsSpecial">
        <source>Das Passwort muss mindestens ein Sonderzeichen enthalten (z. B. ! ? @ #).</source>
        <translation>Das Passwort muss mindestens ein Sonderzeichen enthalten (z. B. ! ? @ #).</translation>
    </message>
    <message id="authResetAlreadyRequested">
        <source>Passwort-Reset ist bereits in Bearbeitung. Bitte warten Sie, bevor Sie eine neue Anfrage stellen.</source>
        <translation>Passwort-Reset ist bereits in Bearbeitung. Bitte warten Sie, bevor Sie eine neue Anfrage stellen.</translation>
    </message>
    <message id="authPasswordUpdateFailed">
        <source>Passwort-Update fehlgeschlagen.</source>
        <translation>Passwort-Update fehlgeschlagen.</translation>
    </message>
    <message id="authResetTokenExpired">
        <source>Das Reset-Token ist abgelaufen. Bitte fordern Sie eine neue Passwort-Reset an.</source>
        <translation>Das Reset-Token ist abgelaufen. Bitte fordern Sie eine neue Passwort-Reset an.</translation>
    </message>
    <message id="authNoResetProcess">
        <source>Kein Passwort-Reset in Bearbeitung.</source>
        <translation>Kein Passwort-Reset in Bearbeitung.</translation>
    </message>
    <message id="authSamePassword">
        <source>Das neue Passwort muss sich vom alten Passwort unterscheiden.</source>
        <translation>Das neue Passwort muss sich vom alten Passwort unterscheiden.</translation>
    </message>
    <message id="authVerificationLinkExpired">
        <source>Der Bestätigungslink ist abgelaufen.</source>
        <translation>Der Bestätigungslink ist abgelaufen.</translation>
    </message>
    <message id="authEmailAlreadyVerified">
        <source>Diese E-Mail ist bereits bestätigt. Bitte melden Sie sich an.</source>
        <translation>Diese E-Mail ist bereits bestätigt. Bitte melden Sie sich an.</translation>
    </message>
    <message id="authInvalidResetToken">
        <source>Ungültiges Token.</source>
        <translation>Ungültiges Token.</translation>
    </message>
    <message id="authTokenRequired">
        <source>Reset-Token ist erforderlich.</source>
        <translation>Reset-Token ist erforderlich.</translation>
    </message>
    <message id="authInvalidToken">
        <source>Ungültiges oder abgelaufenes Token.</source>
        <translation>Ungültiges oder abgelaufenes Token.</translation>
    </message>
    <message id="authTimeoutError">
        <source>Anfrage-Timeout. Bitte versuchen Sie es erneut.</source>
        <translation>Anfrage-Timeout. Bitte versuchen Sie es erneut.</translation>
    </message>
    <message id="authServerUnavailableError">
        <source>Server nicht verfügbar. Bitte versuchen Sie es später erneut.</source>
        <translation>Server nicht verfügbar. Bitte versuchen Sie es später erneut.</translation>
    </message>
    <message id="authServerError">
        <source>Serverfehler. Bitte versuchen Sie es später erneut.</source>
        <translation>Serverfehler. Bitte versuchen Sie es später erneut.</translation>
    </message>
    <message id="settingsProfileSaveFailed">
        <source>Profil konnte nicht aktualisiert werden. Bitte erneut versuchen.</source>
        <translation>Profil konnte nicht aktualisiert werden. Bitte erneut versuchen.</translation>
    </message>
    <message id="settingsPasswordChangeFailed">
        <source>Passwort konnte nicht geändert werden. Bitte erneut versuchen.</source>
        <translation>Passwort konnte nicht geändert werden. Bitte erneut versuchen.</translation>
    </message>
    <message id="settingsInvalidCurrentPassword">
        <source>Aktuelles Passwort ist falsch</source>
        <translation>Aktuelles Passwort ist falsch</translation>
    </message>
    <message id="routerPageNotFound">
        <source>Seite nicht gefunden</source>
        <translation>Seite nicht gefunden</translation>
    </message>
    <message id="routerGoBack">
        <source>Zurück</source>
        <translation>Zurück</translation>
    </message>
    <message id="routerGoHome">
        <source>Zur Startseite</source>
        <translation>Zur Startseite</translation>
    </message>
    <message id="routePlaceholderTitle">
        <source>Diese Seite entsteht gerade</source>
        <translation>Diese Seite entsteht gerade</translation>
    </message>
    <message id="routePlaceholderBody">
        <source>Sie kommt mit einer der nächsten Versionen.</source>
        <translation>Sie kommt mit einer der nächsten Versionen.</translation>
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
    <message id="submissionSavedOnDevice">
        <source>Auf diesem Gerät gespeichert – wird gesendet, sobald die Verbindung zurück ist.</source>
        <translation>Auf diesem Gerät gespeichert – wird gesendet, sobald die Verbindung zurück ist.</translation>
    </message>
    <message id="submissionSavedOnDeviceSendingSoon">
        <source>Auf diesem Gerät gespeichert – wird in Kürze erneut gesendet.</source>
        <translation>Auf diesem Gerät gespeichert – wird in Kürze erneut gesendet.</translation>
    </message>
    <message id="storedAttemptsNotRecovered">
        <source>Einige auf diesem Gerät gespeicherte Versuche waren beschädigt und konnten nicht wiederhergestellt werden.</source>
        <translation>Einige auf diesem Gerät gespeicherte Versuche waren beschädigt und konnten nicht wiederhergestellt werden.</translation>
    </message>
    <message id="moduleConfigAttemptPending">
        <source>Wartet auf Versand</source>
        <translation>Wartet auf Versand</translation>
    </message>
    <message id="moduleConfigAttemptSent">
        <source>Antwort gesendet</source>
        <translation>Antwort gesendet</translation>
    </message>
    <message id="moduleConfigUnknownDate">
        <source>Unbekanntes Datum</source>
        <translation>Unbekanntes Datum</translation>
    </message>
    <message id="listeningHubSubtitle">
        <source>Wählen Sie einen Teil zum Hörtraining. Audio, Fragen, dann Ihre Punktzahl.</source>
        <translation>Wählen Sie einen Teil zum Hörtraining. Audio, Fragen, dann Ihre Punktzahl.</translation>
    </message>
    <message id="listeningHubBadge">
        <source>Modul · Hörverständnis</source>
        <translation>Modul · Hörverständnis</translation>
    </message>
    <message id="listeningHubProgressLabel">
        <source>Fortschritt</source>
        <translation>Fortschritt</translation>
    </message>
    <message id="listeningHubStateTitle">
        <source>Übungstyp</source>
        <translation>Übungstyp</translation>
    </message>
    <message id="listeningConfigNotFound">
        <source>In Entwicklung</source>
        <translation>In Entwicklung</translation>
    </message>
    <message id="listeningConfigErrorTitle">
        <source>Netzwerkfehler</source>
        <translation>Netzwerkfehler</translation>
    </message>
    <message id="listeningConfigRetry">
        <source>Wiederholen</source>
        <translation>Wiederholen</translation>
    </message>
    <message id="listeningConfigCardTitle">
        <source>Einstellung</source>
        <translation>Einstellung</translation>
    </message>
    <message id="listeningConfigTraining">
        <source>Training</source>
        <translation>Training</translation>
    </message>
    <message id="listeningConfigTimed">
        <source>Zeitgesteuert</source>
        <translation>Zeitgesteuert</translation>
    </message>
    <message id="listeningConfigTrainingHint">
        <source>Nehmen Sie sich Zeit zum Üben.</source>
        <translation>Nehmen Sie sich Zeit zum Üben.</translation>
    </message>
    <message id="listeningConfigTimedHint">
        <source>Der Timer wird wie in der Prüfung aktiviert.</source>
        <translation>Der Timer wird wie in der Prüfung aktiviert.</translation>
    </message>
    <message id="listeningConfigHistory">
        <source>Verlauf</source>
        <translation>Verlauf</translation>
    </message>
    <message id="listeningConfigNoAttempts">
        <source>Keine Versuche aufgezeichnet</source>
        <translation>Keine Versuche aufgezeichnet</translation>
    </message>
    <message id="listeningConfigNoAttemptsHint">
        <source>Starten Sie Ihre erste Übung!</source>
        <translation>Starten Sie Ihre erste Übung!</translation>
    </message>
    <message id="listeningConfigStart">
        <source>Übung starten</source>
        <translation>Übung starten</translation>
    </message>
    <message id="listeningConfigDuration">
        <source>Dauer</source>
        <translation>Dauer</translation>
    </message>
    <message id="authGuestSessionEndedTitle">
        <source>Demo-Sitzung beendet</source>
        <translation>Demo-Sitzung beendet</translation>
    </message>
    <message id="authGuestSessionEndedMessage">
        <source>Ihre Demo-Sitzung ist abgelaufen. Tippen Sie auf „Demo testen“, um erneut zu starten.</source>
        <translation>Ihre Demo-Sitzung ist abgelaufen. Tippen Sie auf „Demo testen“, um erneut zu starten.</translation>
    </message>
    <message id="analyticsConsentTitle">
        <source>Helfen Sie uns, Kolvani zu verbessern</source>
        <translation>Helfen Sie uns, Kolvani zu verbessern</translation>
    </message>
    <message id="analyticsConsentBody">
        <source>Wir nutzen anonyme Nutzungsstatistiken, um zu verstehen, welche Module Ihnen am meisten helfen. Sie können zustimmen oder ablehnen — die App funktioniert in beiden Fällen.</source>
        <translation>Wir nutzen anonyme Nutzungsstatistiken, um zu verstehen, welche Module Ihnen am meisten helfen. Sie können zustimmen oder ablehnen — die App funktioniert in beiden Fällen.</translation>
    </message>
    <message id="analyticsConsentAccept">
        <source>Statistiken akzeptieren</source>
        <translation>Statistiken akzeptieren</translation>
    </message>
    <message id="analyticsConsentDecline">
        <source>Ablehnen</source>
        <translation>Ablehnen</translation>
    </message>
    <message id="sprachbausteineGapHint">
        <source>Wählen…</source>
        <translation>Wählen…</translation>
    </message>
    <message id="sprachbausteineResultGapLabel">
        <source>Lücke %1</source>
        <translation>Lücke %1</translation>
    </message>
    <message id="sprachbausteineNoAnswer">
        <source>Keine Antwort</source>
        <translation>Keine Antwort</translation>
    </message>
    <message id="moduleResultAtThreshold">
        <source>genau an der Schwelle</source>
        <translation>genau an der Schwelle</translation>
    </message>
    <message id="moduleResultBelowThreshold">
        <source>%1 Punkte unter der Schwelle</source>
        <translation>%1 Punkte unter der Schwelle</translation>
    </message>
    <message id="moduleResultAboveThreshold">
        <source>%1 Punkte über der Schwelle</source>
        <translation>%1 Punkte über der Schwelle</translation>
    </message>
    <message id="moduleResultAcquired">
        <source>Dieser Teil ist erreicht</source>
        <translation>Dieser Teil ist erreicht</translation>
    </message>
    <message id="moduleResultNotAcquired">
        <source>Dieser Teil ist noch nicht erreicht</source>
        <translation>Dieser Teil ist noch nicht erreicht</translation>
    </message>
    <message id="moduleResultAttemptMeta">
        <source>Versuche %1 · %2</source>
        <translation>Versuche %1 · %2</translation>
    </message>
    <message id="prepTipsUnavailable">
        <source>Tipps sind gerade nicht verfügbar.</source>
        <translation>Tipps sind gerade nicht verfügbar.</translation>
    </message>
    <message id="authWelcomeBack">
        <source>Willkommen zurück!</source>
        <translation>Willkommen zurück!</translation>
    </message>
    <message id="authLoginSubtitle">
        <source>Melden Sie sich an, um Ihr Lernen fortzusetzen.</source>
        <translation>Melden Sie sich an, um Ihr Lernen fortzusetzen.</translation>
    </message>
    <message id="authEmailLabel">
        <source>E-Mail</source>
        <translation>E-Mail</translation>
    </message>
    <message id="authEmailHint">
        <source>Geben Sie Ihre E-Mail ein</source>
        <translation>Geben Sie Ihre E-Mail ein</translation>
    </message>
    <message id="authPasswordLabel">
        <source>Passwort</source>
        <translation>Passwort</translation>
    </message>
    <message id="authPasswordHint">
        <source>Geben Sie Ihr Passwort ein</source>
        <translation>Geben Sie Ihr Passwort ein</translation>
    </message>
    <message id="authForgotPasswordLink">
        <source>Passwort vergessen?</source>
        <translation>Passwort vergessen?</translation>
    </message>
    <message id="authLoginButton">
        <source>Anmelden</source>
        <translation>Anmelden</translation>
    </message>
    <message id="authNoAccountPrompt">
        <source>Noch kein Konto? </source>
        <translation>Noch kein Konto? </translation>
    </message>
    <message id="authCreateAccountLink">
        <source>Konto erstellen</source>
        <translation>Konto erstellen</translation>
    </message>
    <message id="authServerConnectionError">
        <source>Serververbindungsfehler</source>
        <translation>Serververbindungsfehler</translation>
    </message>
    <message id="authNetworkError">
        <source>Netzwerkfehler</source>
        <translation>Netzwerkfehler</translation>
    </message>
    <message id="authLoginRateLimited">
        <source>Du hast dich zu oft angemeldet. Warte ein paar Minuten und versuche es erneut.</source>
        <translation>Du hast dich zu oft angemeldet. Warte ein paar Minuten und versuche es erneut.</translation>
    </message>
    <message id="authHeroListen">
        <source>Hören</source>
        <translation>Hören</translation>
    </message>
    <message id="authHeroSpeak">
        <source>Sprechen</source>
        <translation>Sprechen</translation>
    </message>
    <message id="authHeroWrite">
        <source>Schreiben</source>
        <translation>Schreiben</translation>
    </message>
    <message id="authHeroRead">
        <source>Lesen</source>
        <translation>Lesen</translation>
    </message>
    <message id="authForgotPasswordTitle">
        <source>Passwort vergessen</source>
        <translation>Passwort vergessen</translation>
    </message>
    <message id="authForgotPasswordSubtitle">
        <source>Geben Sie Ihre E-Mail ein, um das Passwort zurückzusetzen.</source>
        <translation>Geben Sie Ihre E-Mail ein, um das Passwort zurückzusetzen.</translation>
    </message>
    <message id="authHaveCodeLink">
        <source>Ich habe bereits einen Code</source>
        <translation>Ich habe bereits einen Code</translation>
    </message>
    <message id="authSendCodeButton">
        <source>Code senden</source>
        <translation>Code senden</translation>
    </message>
    <message id="authRememberPasswordPrompt">
        <source>Erinnern Sie sich an Ihr Passwort?</source>
        <translation>Erinnern Sie sich an Ihr Passwort?</translation>
    </message>
    <message id="authResetPasswordTitle">
        <source>Passwort zurücksetzen</source>
        <translation>Passwort zurücksetzen</translation>
    </message>
    <message id="authResetPasswordSubtitle">
        <source>Geben Sie den per E-Mail erhaltenen Code und Ihr neues Passwort ein</source>
        <translation>Geben Sie den per E-Mail erhaltenen Code und Ihr neues Passwort ein</translation>
    </message>
    <message id="authResetCodeLabel">
        <source>Reset-Code</source>
        <translation>Reset-Code</translation>
    </message>
    <message id="authResetCodeHint">
        <source>Geben Sie den per E-Mail erhaltenen Code ein</source>
        <translation>Geben Sie den per E-Mail erhaltenen Code ein</translation>
    </message>
    <message id="authNewPasswordLabel">
        <source>Neues Passwort</source>
        <translation>Neues Passwort</translation>
    </message>
    <message id="authNewPasswordHint">
        <source>Geben Sie Ihr neues Passwort ein</source>
        <translation>Geben Sie Ihr neues Passwort ein</translation>
    </message>
    <message id="authConfirmPasswordLabel">
        <source>Passwort bestätigen</source>
        <translation>Passwort bestätigen</translation>
    </message>
    <message id="authConfirmPasswordHint">
        <source>Bestätigen Sie Ihr neues Passwort</source>
        <translation>Bestätigen Sie Ihr neues Passwort</translation>
    </message>
    <message id="authResetButton">
        <source>Zurücksetzen</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message id="authResetEmailSent">
        <source>Passwort-Reset-E-Mail erfolgreich gesendet. Bitte überprüfen Sie Ihren Posteingang.</source>
        <translation>Passwort-Reset-E-Mail erfolgreich gesendet. Bitte überprüfen Sie Ihren Posteingang.</translation>
    </message>
    <message id="authPasswordResetSuccess">
        <source>Passwort erfolgreich zurückgesetzt.</source>
        <translation>Passwort erfolgreich zurückgesetzt.</translation>
    </message>
    <message id="authResetCodeRequired">
        <source>Reset-Code ist erforderlich</source>
        <translation>Reset-Code ist erforderlich</translation>
    </message>
    <message id="authPasswordResetFailed">
        <source>Passwort-Reset fehlgeschlagen</source>
        <translation>Passwort-Reset fehlgeschlagen</translation>
    </message>
    <message id="registerTitle">
        <source>Konto erstellen</source>
        <translation>Konto erstellen</translation>
    </message>
    <message id="registerSubtitle">
        <source>Geben Sie Ihre Daten ein. Wir senden Ihnen eine E-Mail zur Bestätigung.</source>
        <translation>Geben Sie Ihre Daten ein. Wir senden Ihnen eine E-Mail zur Bestätigung.</translation>
    </message>
    <message id="registerFirstNameLabel">
        <source>Vorname</source>
        <translation>Vorname</translation>
    </message>
    <message id="registerLastNameLabel">
        <source>Nachname</source>
        <translation>Nachname</translation>
    </message>
    <message id="registerEmailLabel">
        <source>E-Mail</source>
        <translation>E-Mail</translation>
    </message>
    <message id="registerEmailHint">
        <source>Geben Sie Ihre E-Mail ein</source>
        <translation>Geben Sie Ihre E-Mail ein</translation>
    </message>
    <message id="registerPhoneLabel">
        <source>Telefon</source>
        <translation>Telefon</translation>
    </message>
    <message id="registerPhoneHint">
        <source>z. B. +237 6 12 34 56 78</source>
        <translation>z. B. +237 6 12 34 56 78</translation>
    </message>
    <message id="registerPasswordLabel">
        <source>Passwort</source>
        <translation>Passwort</translation>
    </message>
    <message id="registerPasswordHint">
        <source>Geben Sie Ihr Passwort ein</source>
        <translation>Geben Sie Ihr Passwort ein</translation>
    </message>
    <message id="registerConfirmPasswordLabel">
        <source>Passwort bestätigen</source>
        <translation>Passwort bestätigen</translation>
    </message>
    <message id="registerConfirmPasswordHint">
        <source>Bestätigen Sie Ihr neues Passwort</source>
        <translation>Bestätigen Sie Ihr neues Passwort</translation>
    </message>
    <message id="registerSubmit">
        <source>Konto erstellen</source>
        <translation>Konto erstellen</translation>
    </message>
    <message id="registerHaveAccount">
        <source>Bereits ein Konto? </source>
        <translation>Bereits ein Konto? </translation>
    </message>
    <message id="registerLoginLink">
        <source>Anmelden</source>
        <translation>Anmelden</translation>
    </message>
    <message id="registerCheckInboxTitle">
        <source>Posteingang prüfen</source>
        <translation>Posteingang prüfen</translation>
    </message>
    <message id="registerCheckInboxText">
        <source>Wenn diese Adresse gültig ist, haben wir einen Bestätigungslink gesendet. Öffnen Sie ihn auf diesem Gerät, um die Registrierung abzuschließen.</source>
        <translation>Wenn diese Adresse gültig ist, haben wir einen Bestätigungslink gesendet. Öffnen Sie ihn auf diesem Gerät, um die Registrierung abzuschließen.</translation>
    </message>
    <message id="registerBackToLogin">
        <source>Zur Anmeldung</source>
        <translation>Zur Anmeldung</translation>
    </message>
    <message id="verifyEmailVerifying">
        <source>Wird überprüft…</source>
        <translation>Wird überprüft…</translation>
    </message>
    <message id="verifyEmailInvalidLink">
        <source>Dieser Link ist ungültig oder unvollständig.</source>
        <translation>Dieser Link ist ungültig oder unvollständig.</translation>
    </message>
    <message id="verifyEmailFailed">
        <source>E-Mail konnte nicht bestätigt werden. Der Link ist möglicherweise abgelaufen.</source>
        <translation>E-Mail konnte nicht bestätigt werden. Der Link ist möglicherweise abgelaufen.</translation>
    </message>
    <message id="verifyEmailLogin">
        <source>Anmelden</source>
        <translation>Anmelden</translation>
    </message>
    <message id="sprachbausteineHubTitle">
        <source>Sprachbausteine</source>
        <translation>Sprachbausteine</translation>
    </message>
    <message id="sprachbausteineHubDescription">
        <source>Wählen Sie einen Teil zum Üben von Lückentexten. Füllen Sie die Lücken, dann prüfen Sie Ihre Antworten.</source>
        <translation>Wählen Sie einen Teil zum Üben von Lückentexten. Füllen Sie die Lücken, dann prüfen Sie Ihre Antworten.</translation>
    </message>
    <message id="sprachbausteineHubEyebrow">
        <source>Modul · Sprachbausteine</source>
        <translation>Modul · Sprachbausteine</translation>
    </message>
    <message id="sprachbausteineProgressLabel">
        <source>Fortschritt</source>
        <translation>Fortschritt</translation>
    </message>
    <message id="sprachbausteineConfigNotFound">
        <source>In Entwicklung</source>
        <translation>In Entwicklung</translation>
    </message>
    <message id="sprachbausteineConfigErrorTitle">
        <source>Netzwerkfehler</source>
        <translation>Netzwerkfehler</translation>
    </message>
    <message id="sprachbausteineConfigCardTitle">
        <source>Einstellung</source>
        <translation>Einstellung</translation>
    </message>
    <message id="sprachbausteineModeTraining">
        <source>Training</source>
        <translation>Training</translation>
    </message>
    <message id="sprachbausteineModeTrainingHint">
        <source>Nehmen Sie sich Zeit für jede Lücke.</source>
        <translation>Nehmen Sie sich Zeit für jede Lücke.</translation>
    </message>
    <message id="sprachbausteineModeTimed">
        <source>Zeitgesteuert</source>
        <translation>Zeitgesteuert</translation>
    </message>
    <message id="sprachbausteineModeTimedHint">
        <source>Der Timer wird wie in der Prüfung aktiviert.</source>
        <translation>Der Timer wird wie in der Prüfung aktiviert.</translation>
    </message>
    <message id="sprachbausteineHistoryTitle">
        <source>Verlauf</source>
        <translation>Verlauf</translation>
    </message>
    <message id="sprachbausteineHistoryEmptyTitle">
        <source>Keine Versuche aufgezeichnet</source>
        <translation>Keine Versuche aufgezeichnet</translation>
    </message>
    <message id="sprachbausteineHistoryEmptyHint">
        <source>Starten Sie Ihre erste Übung!</source>
        <translation>Starten Sie Ihre erste Übung!</translation>
    </message>
    <message id="sprachbausteineStartExercise">
        <source>Übung starten</source>
        <translation>Übung starten</translation>
    </message>
    <message id="sprachbausteineDurationLabel">
        <source>Dauer</source>
        <translation>Dauer</translation>
    </message>
    <message id="sprachbausteineCorrectionUnavailable">
        <source>Die detaillierte Korrektur ist für diesen Versuch nicht verfügbar (zu alt). Wiederholen Sie die Übung, um sie zu speichern.</source>
        <translation>Die detaillierte Korrektur ist für diesen Versuch nicht verfügbar (zu alt). Wiederholen Sie die Übung, um sie zu speichern.</translation>
    </message>
    <message id="sprachbausteineCheckAnswers">
        <source>Antworten prüfen</source>
        <translation>Antworten prüfen</translation>
    </message>
    <message id="sprachbausteineSaveAndFinish">
        <source>Speichern und beenden</source>
        <translation>Speichern und beenden</translation>
    </message>
    <message id="sprachbausteineRetry">
        <source>Wiederholen</source>
        <translation>Wiederholen</translation>
    </message>
    <message id="sprachbausteineRemarkNothingToScore">
        <source>Für diesen Teil gibt es nichts zu bewerten.</source>
        <translation>Für diesen Teil gibt es nichts zu bewerten.</translation>
    </message>
    <message id="sprachbausteineRemarkNoCorrect">
        <source>Noch keine richtige Lücke. Lesen Sie den Text erneut.</source>
        <translation>Noch keine richtige Lücke. Lesen Sie den Text erneut.</translation>
    </message>
    <message id="sprachbausteineRemarkWeak">
        <source>Noch schwach: prüfen Sie jede Lücke im Kontext.</source>
        <translation>Noch schwach: prüfen Sie jede Lücke im Kontext.</translation>
    </message>
    <message id="sprachbausteineRemarkProgress">
        <source>Guter Fortschritt: achten Sie auf Kollokationen und Wortformen.</source>
        <translation>Guter Fortschritt: achten Sie auf Kollokationen und Wortformen.</translation>
    </message>
    <message id="sprachbausteineRemarkSolid">
        <source>Solide Leistung: üben Sie weiter mit verschiedenen Texten.</source>
        <translation>Solide Leistung: üben Sie weiter mit verschiedenen Texten.</translation>
    </message>
    <message id="sprachbausteineRemarkStrong">
        <source>Sehr gute Leistung: Sie wählen passende Wörter.</source>
        <translation>Sehr gute Leistung: Sie wählen passende Wörter.</translation>
    </message>
    <message id="sprachbausteineRemarkFull">
        <source>Volle Punktzahl: alle Lücken sind richtig.</source>
        <translation>Volle Punktzahl: alle Lücken sind richtig.</translation>
    </message>
    <message id="listeningAudioCardLabel">
        <source>Aufnahme</source>
        <translation>Aufnahme</translation>
    </message>
    <message id="listeningAudioCardPlaying">
        <source>Wiedergabe</source>
        <translation>Wiedergabe</translation>
    </message>
    <message id="listeningAudioCardPaused">
        <source>Pausiert</source>
        <translation>Pausiert</translation>
    </message>
    <message id="moduleResultLeave">
        <source>Beenden</source>
        <translation>Beenden</translation>
    </message>
    <message id="moduleResultTabVerdict">
        <source>Urteil</source>
        <translation>Urteil</translation>
    </message>
    <message id="moduleResultTabCorrection">
        <source>Korrektur</source>
        <translation>Korrektur</translation>
    </message>
    <message id="moduleResultTabProgress">
        <source>Fortschritt</source>
        <translation>Fortschritt</translation>
    </message>
    <message id="moduleResultOutOf100">
        <source>von 100</source>
        <translation>von 100</translation>
    </message>
    <message id="moduleResultCorrectAnswers">
        <source>%1 richtige Antworten von %2</source>
        <translation>%1 richtige Antworten von %2</translation>
    </message>
    <message id="moduleResultRetry">
        <source>Wiederholen</source>
        <translation>Wiederholen</translation>
    </message>
    <message id="moduleResultTips">
        <source>Tipps zu diesem Teil</source>
        <translation>Tipps zu diesem Teil</translation>
    </message>
    <message id="moduleResultSeeCorrection">
        <source>Korrektur ansehen</source>
        <translation>Korrektur ansehen</translation>
    </message>
    <message id="moduleResultFactScore">
        <source>Punktzahl</source>
        <translation>Punktzahl</translation>
    </message>
    <message id="moduleResultFactTime">
        <source>Zeit</source>
        <translation>Zeit</translation>
    </message>
    <message id="moduleResultFactAttempts">
        <source>Versuche</source>
        <translation>Versuche</translation>
    </message>
    <message id="moduleResultYourAnswer">
        <source>Ihre Antwort</source>
        <translation>Ihre Antwort</translation>
    </message>
    <message id="moduleResultExpectedAnswer">
        <source>Erwartete Antwort</source>
        <translation>Erwartete Antwort</translation>
    </message>
    <message id="sprachbausteineResultCorrectionTooOld">
        <source>Die detaillierte Korrektur ist für diesen Versuch nicht verfügbar (zu alt). Wiederholen Sie die Übung, um sie zu speichern.</source>
        <translation>Die detaillierte Korrektur ist für diesen Versuch nicht verfügbar (zu alt). Wiederholen Sie die Übung, um sie zu speichern.</translation>
    </message>
    <message id="listeningAnswerTrue">
        <source>Richtig (+)</source>
        <translation>Richtig (+)</translation>
    </message>
    <message id="listeningAnswerFalse">
        <source>Falsch (–)</source>
        <translation>Falsch (–)</translation>
    </message>
    <message id="listeningQuestionsTitle">
        <source>Fragen</source>
        <translation>Fragen</translation>
    </message>
    <message id="listeningPlaysLeft">
        <source>%1 Wiedergabe(n) übrig</source>
        <translation>%1 Wiedergabe(n) übrig</translation>
    </message>
    <message id="listeningPlayed">
        <source>Abgespielt</source>
        <translation>Abgespielt</translation>
    </message>
    <message id="listeningPlayOnceHint">
        <source>Abspielen — nur einmal hören</source>
        <translation>Abspielen — nur einmal hören</translation>
    </message>
    <message id="listeningExamModeNote">
        <source>Prüfungsmodus: begrenzte Wiedergaben, keine Pause und kein Zurückspulen.</source>
        <translation>Prüfungsmodus: begrenzte Wiedergaben, keine Pause und kein Zurückspulen.</translation>
    </message>
    <message id="settingsProfileTitle">
        <source>Profil</source>
        <translation>Profil</translation>
    </message>
    <message id="settingsPreparationLabel">
        <source>vesk-Vorbereitung</source>
        <translation>vesk-Vorbereitung</translation>
    </message>
    <message id="settingsAccountSection">
        <source>Konto</source>
        <translation>Konto</translation>
    </message>
    <message id="settingsProfileAction">
        <source>Bearbeiten</source>
        <translation>Bearbeiten</translation>
    </message>
    <message id="settingsPasswordTitle">
        <source>Passwort</source>
        <translation>Passwort</translation>
    </message>
    <message id="settingsPasswordSubtitle">
        <source>Schützen Sie den Zugang zu Ihrem Konto</source>
        <translation>Schützen Sie den Zugang zu Ihrem Konto</translation>
    </message>
    <message id="settingsPasswordAction">
        <source>Ändern</source>
        <translation>Ändern</translation>
    </message>
    <message id="settingsApplicationSection">
        <source>Anwendung</source>
        <translation>Anwendung</translation>
    </message>
    <message id="settingsLanguageTitle">
        <source>Oberflächensprache</source>
        <translation>Oberflächensprache</translation>
    </message>
    <message id="settingsLanguageSubtitle">
        <source>Französisch, Englisch oder Deutsch</source>
        <translation>Französisch, Englisch oder Deutsch</translation>
    </message>
    <message id="settingsNotificationsTitle">
        <source>Benachrichtigungen</source>
        <translation>Benachrichtigungen</translation>
    </message>
    <message id="settingsNotificationsSubtitle">
        <source>Tägliche Sitzungserinnerung</source>
        <translation>Tägliche Sitzungserinnerung</translation>
    </message>
    <message id="settingsNotificationsSoon">
        <source>Benachrichtigungen sind demnächst verfügbar.</source>
        <translation>Benachrichtigungen sind demnächst verfügbar.</translation>
    </message>
    <message id="settingsSoundsTitle">
        <source>Töne</source>
        <translation>Töne</translation>
    </message>
    <message id="settingsSoundsSubtitle">
        <source>Töne bei richtigen und falschen Antworten</source>
        <translation>Töne bei richtigen und falschen Antworten</translation>
    </message>
    <message id="settingsThemeTitle">
        <source>Design</source>
        <translation>Design</translation>
    </message>
    <message id="settingsThemeSubtitle">
        <source>Hell, dunkel oder System</source>
        <translation>Hell, dunkel oder System</translation>
    </message>
    <message id="settingsTourTitle">
        <source>So funktioniert's</source>
        <translation>So funktioniert's</translation>
    </message>
    <message id="settingsTourSubtitle">
        <source>Produktrundgang erneut ansehen</source>
        <translation>Produktrundgang erneut ansehen</translation>
    </message>
    <message id="settingsTourAction">
        <source>Erneut starten</source>
        <translation>Erneut starten</translation>
    </message>
    <message id="settingsLogout">
        <source>Abmelden</source>
        <translation>Abmelden</translation>
    </message>
    <message id="settingsThemeLight">
        <source>Hell</source>
        <translation>Hell</translation>
    </message>
    <message id="settingsThemeDark">
        <source>Dunkel</source>
        <translation>Dunkel</translation>
    </message>
    <message id="settingsThemeSystem">
        <source>System</source>
        <translation>System</translation>
    </message>
    <message id="settingsLanguageFrench">
        <source>Französisch</source>
        <translation>Französisch</translation>
    </message>
    <message id="settingsLanguageEnglish">
        <source>Englisch</source>
        <translation>Englisch</translation>
    </message>
    <message id="settingsLanguageGerman">
        <source>Deutsch</source>
        <translation>Deutsch</translation>
    </message>
    <message id="profileEmailLabel">
        <source>E-Mail</source>
        <translation>E-Mail</translation>
    </message>
    <message id="profileFirstNameLabel">
        <source>Vorname</source>
        <translation>Vorname</translation>
    </message>
    <message id="profileLastNameLabel">
        <source>Nachname</source>
        <translation>Nachname</translation>
    </message>
    <message id="settingsSaveChanges">
        <source>Änderungen speichern</source>
        <translation>Änderungen speichern</translation>
    </message>
    <message id="profileNameTooShort">
        <source>Mindestens 2 Zeichen erforderlich</source>
        <translation>Mindestens 2 Zeichen erforderlich</translation>
    </message>
    <message id="profileSaved">
        <source>Profil aktualisiert</source>
        <translation>Profil aktualisiert</translation>
    </message>
    <message id="changePasswordTitle">
        <source>Passwort ändern</source>
        <translation>Passwort ändern</translation>
    </message>
    <message id="changePasswordIntro">
        <source>Geben Sie Ihr aktuelles Passwort ein und wählen Sie ein neues Passwort.</source>
        <translation>Geben Sie Ihr aktuelles Passwort ein und wählen Sie ein neues Passwort.</translation>
    </message>
    <message id="changePasswordCurrentLabel">
        <source>Aktuelles Passwort</source>
        <translation>Aktuelles Passwort</translation>
    </message>
    <message id="changePasswordNewLabel">
        <source>Neues Passwort</source>
        <translation>Neues Passwort</translation>
    </message>
    <message id="changePasswordConfirmLabel">
        <source>Neues Passwort bestätigen</source>
        <translation>Neues Passwort bestätigen</translation>
    </message>
    <message id="changePasswordHint">
        <source>Geben Sie Ihr Passwort ein</source>
        <translation>Geben Sie Ihr Passwort ein</translation>
    </message>
    <message id="changePasswordSuccess">
        <source>Passwort erfolgreich geändert</source>
        <translation>Passwort erfolgreich geändert</translation>
    </message>
    <message id="readingCorrectionNoAnswer">
        <source>Keine Antwort</source>
        <translation>Keine Antwort</translation>
    </message>
    <message id="readingCorrectionItemFallback">
        <source>Element %1</source>
        <translation>Element %1</translation>
    </message>
    <message id="readingPaneFrom">
        <source>Von</source>
        <translation>Von</translation>
    </message>
    <message id="readingPaneTo">
        <source>An</source>
        <translation>An</translation>
    </message>
    <message id="readingPaneDate">
        <source>Datum</source>
        <translation>Datum</translation>
    </message>
    <message id="readingPaneSelected">
        <source>Auswahl: </source>
        <translation>Auswahl: </translation>
    </message>
    <message id="readingPaneLinkedTo">
        <source>Zugeordnet zu: </source>
        <translation>Zugeordnet zu: </translation>
    </message>
    <message id="moduleResultNoHistory">
        <source>Noch kein Versuchverlauf für diesen Teil.</source>
        <translation>Noch kein Versuchverlauf für diesen Teil.</translation>
    </message>
    <message id="moduleResultYourAttempts">
        <source>Ihre Versuche</source>
        <translation>Ihre Versuche</translation>
    </message>
    <message id="moduleResultLatestScore">
        <source>Letzter Score</source>
        <translation>Letzter Score</translation>
    </message>
    <message id="moduleResultDeltaUp">
        <source>+%1 zum vorherigen</source>
        <translation>+%1 zum vorherigen</translation>
    </message>
    <message id="moduleResultDeltaDown">
        <source>%1 zum vorherigen</source>
        <translation>%1 zum vorherigen</translation>
    </message>
    <message id="moduleResultDeltaSame">
        <source>Gleich wie zuvor</source>
        <translation>Gleich wie zuvor</translation>
    </message>
    <message id="moduleResultBest">
        <source>Beste: %1 %</source>
        <translation>Beste: %1 %</translation>
    </message>
    <message id="moduleResultUnknownDate">
        <source>Unbekanntes Datum</source>
        <translation>Unbekanntes Datum</translation>
    </message>
    <message id="moduleResultTapHint">
        <source>Tippen Sie auf einen Punkt für Details.</source>
        <translation>Tippen Sie auf einen Punkt für Details.</translation>
    </message>
    <message id="moduleResultThresholdLine">
        <source>Die Linie markiert die vesk-Bestehensgrenze (60 %).</source>
        <translation>Die Linie markiert die vesk-Bestehensgrenze (60 %).</translation>
    </message>
    <message id="moduleResultPointScore">
        <source>%1 %</source>
        <translation>%1 %</translation>
    </message>
    <message id="prepTipsListTitle">
        <source>Alle Tipps</source>
        <translation>Alle Tipps</translation>
    </message>
    <message id="prepTipsListEmpty">
        <source>Zurzeit sind keine Tipps verfügbar.</source>
        <translation>Zurzeit sind keine Tipps verfügbar.</translation>
    </message>
    <message id="prepTipDetailTitle">
        <source>Tipps zu diesem Teil</source>
        <translation>Tipps zu diesem Teil</translation>
    </message>
    <message id="prepTipDetailAllTips">
        <source>Alle Tipps</source>
        <translation>Alle Tipps</translation>
    </message>
    <message id="prepTipDetailNotFound">
        <source>Für diesen Teil gibt es noch keine Tipps.</source>
        <translation>Für diesen Teil gibt es noch keine Tipps.</translation>
    </message>
    <message id="prepTipDetailStrategy">
        <source>Strategie</source>
        <translation>Strategie</translation>
    </message>
    <message id="prepTipDetailTraps">
        <source>Typische Fallen</source>
        <translation>Typische Fallen</translation>
    </message>
    <message id="prepTipDetailNext">
        <source>Danach</source>
        <translation>Danach</translation>
    </message>
    <message id="appPurposeModulesEyebrow">
        <source>01 / 04 — DIE MODULE</source>
        <translation>01 / 04 — DIE MODULE</translation>
    </message>
    <message id="appPurposeTimerEyebrow">
        <source>02 / 04 — PRÜFUNGSMODUS</source>
        <translation>02 / 04 — PRÜFUNGSMODUS</translation>
    </message>
    <message id="appPurposeCorrectionEyebrow">
        <source>03 / 04 — KORREKTUR</source>
        <translation>03 / 04 — KORREKTUR</translation>
    </message>
    <message id="appPurposeLiveEyebrow">
        <source>04 / 04 — SPRECHEN</source>
        <translation>04 / 04 — SPRECHEN</translation>
    </message>
    <message id="appPurposeModulesTitle">
        <source>Die fünf Prüfungsteile</source>
        <translation>Die fünf Prüfungsteile</translation>
    </message>
    <message id="appPurposeModulesBody">
        <source>Hören, Lesen, Sprachbausteine, Schreiben und Sprechen. Jeder Teil hat Übungen, Zeiten und Punkte.</source>
        <translation>Hören, Lesen, Sprachbausteine, Schreiben und Sprechen. Jeder Teil hat Übungen, Zeiten und Punkte.</translation>
    </message>
    <message id="appPurposeTimerTitle">
        <source>Der echte Prüfungstimer</source>
        <translation>Der echte Prüfungstimer</translation>
    </message>
    <message id="appPurposeTimerBody">
        <source>Maximal zwei Hörvorgänge, kein Zurück, Timer je Teil. Du trainierst unter Prüfungsbedingungen.</source>
        <translation>Maximal zwei Hörvorgänge, kein Zurück, Timer je Teil. Du trainierst unter Prüfungsbedingungen.</translation>
    </message>
    <message id="appPurposeCorrectionTitle">
        <source>Eine Korrektur, die erklärt</source>
        <translation>Eine Korrektur, die erklärt</translation>
    </message>
    <message id="appPurposeCorrectionBody">
        <source>Jeder Fehler wird begründet, und Ihr Text wird von der KI zu Struktur, Fällen und Register geprüft.</source>
        <translation>Jeder Fehler wird begründet, und Ihr Text wird von der KI zu Struktur, Fällen und Register geprüft.</translation>
    </message>
    <message id="appPurposeLiveTitle">
        <source>Mit einem Partner sprechen</source>
        <translation>Mit einem Partner sprechen</translation>
    </message>
    <message id="appPurposeLiveBody">
        <source>Der Sprechen-Teil wird zu zweit live geübt — mit offiziellen Prüfungsthemen.</source>
        <translation>Der Sprechen-Teil wird zu zweit live geübt — mit offiziellen Prüfungsthemen.</translation>
    </message>
    <message id="appPurposeSkip">
        <source>Überspringen</source>
        <translation>Überspringen</translation>
    </message>
    <message id="appPurposeNext">
        <source>Weiter</source>
        <translation>Weiter</translation>
    </message>
    <message id="appPurposeContinue">
        <source>Weiter</source>
        <translation>Weiter</translation>
    </message>
    <message id="onboardingHeadline">
        <source>Kolvani ohne Sorgen</source>
        <translation>Kolvani ohne Sorgen</translation>
    </message>
    <message id="onboardingSubtitle">
        <source>Bereiten Sie sich auf Ihre Prüfung vor</source>
        <translation>Bereiten Sie sich auf Ihre Prüfung vor</translation>
    </message>
    <message id="onboardingBody">
        <source>Eine interaktive Methode, um Lesen, Schreiben und Sprechen auf Deutsch in Ihrem eigenen Tempo zu lernen.</source>
        <translation>Eine interaktive Methode, um Lesen, Schreiben und Sprechen auf Deutsch in Ihrem eigenen Tempo zu lernen.</translation>
    </message>
    <message id="onboardingSignIn">
        <source>Anmelden</source>
        <translation>Anmelden</translation>
    </message>
    <message id="appPurposeGrammarTile">
        <source>Bausteine</source>
        <translation>Bausteine</translation>
    </message>
    <message id="appPurposeTimerPart">
        <source>TEIL 2</source>
        <translation>TEIL 2</translation>
    </message>
    <message id="appPurposeTimerListens">
        <source>Hören 2 von 2</source>
        <translation>Hören 2 von 2</translation>
    </message>
    <message id="appPurposeTimerNoGoingBack">
        <source>Kein Zurück</source>
        <translation>Kein Zurück</translation>
    </message>
    <message id="appPurposeReviewSpotted">
        <source>« Fahrkarten nur am Automaten » — gut erkannt.</source>
        <translation>« Fahrkarten nur am Automaten » — gut erkannt.</translation>
    </message>
    <message id="appPurposeReviewNumber">
        <source>« Gleis siebzehn », nicht sieben: hören Sie das Ende der Zahl.</source>
        <translation>« Gleis siebzehn », nicht sieben: hören Sie das Ende der Zahl.</translation>
    </message>
    <message id="appPurposeReviewMissingDate">
        <source>In Ihrer E-Mail fehlt ein Ersatzdatum.</source>
        <translation>In Ihrer E-Mail fehlt ein Ersatzdatum.</translation>
    </message>
    <message id="appPurposeLiveYou">
        <source>Sie</source>
        <translation>Sie</translation>
    </message>
    <message id="appPurposeLivePartner">
        <source>Partner</source>
        <translation>Partner</translation>
    </message>
    <message id="appPurposeLiveBadge">
        <source>LIVE</source>
        <translation>LIVE</translation>
    </message>
    <message id="shellNavHome">
        <source>Startseite</source>
        <translation>Startseite</translation>
    </message>
    <message id="shellNavPractice">
        <source>Üben</source>
        <translation>Üben</translation>
    </message>
    <message id="shellNavSpeakingLive">
        <source>Sprechen Live</source>
        <translation>Sprechen Live</translation>
    </message>
    <message id="shellNavExams">
        <source>Exams</source>
        <translation>Exams</translation>
    </message>
    <message id="shellNavExamDay">
        <source>Prüfungstag</source>
        <translation>Prüfungstag</translation>
    </message>
    <message id="shellNavProfile">
        <source>Profil</source>
        <translation>Profil</translation>
    </message>
    <message id="shellMenu">
        <source>Menü</source>
        <translation>Menü</translation>
    </message>
    <message id="sidebarSubtitle">
        <source>vesk-Vorbereitung</source>
        <translation>vesk-Vorbereitung</translation>
    </message>
    <message id="sidebarUserFallback">
        <source>Benutzer</source>
        <translation>Benutzer</translation>
    </message>
    <message id="sidebarLevelFallback">
        <source>Niveau</source>
        <translation>Niveau</translation>
    </message>
    <message id="sidebarLogout">
        <source>Abmelden</source>
        <translation>Abmelden</translation>
    </message>
    <message id="listeningExerciseLeave">
        <source>Beenden</source>
        <translation>Beenden</translation>
    </message>
    <message id="listeningExerciseModeExam">
        <source>Prüfungsmodus</source>
        <translation>Prüfungsmodus</translation>
    </message>
    <message id="listeningExerciseModeTraining">
        <source>Training</source>
        <translation>Training</translation>
    </message>
    <message id="listeningPrepCountdownTitle">
        <source>Machen Sie sich bereit — die Aufnahme startet gleich.</source>
        <translation>Machen Sie sich bereit — die Aufnahme startet gleich.</translation>
    </message>
    <message id="listeningExerciseLoading">
        <source>Audio wird vorbereitet…</source>
        <translation>Audio wird vorbereitet…</translation>
    </message>
    <message id="listeningExerciseOfflineLoadError">
        <source>Eine Internetverbindung ist erforderlich, um die heutige Übung zu laden.</source>
        <translation>Eine Internetverbindung ist erforderlich, um die heutige Übung zu laden.</translation>
    </message>
    <message id="listeningExerciseRetry">
        <source>Wiederholen</source>
        <translation>Wiederholen</translation>
    </message>
    <message id="listeningExerciseCheckAnswers">
        <source>Antworten prüfen</source>
        <translation>Antworten prüfen</translation>
    </message>
    <message id="listeningExerciseSaveAnswers">
        <source>Antworten speichern</source>
        <translation>Antworten speichern</translation>
    </message>
    <message id="listeningConfigCorrectionUnavailable">
        <source>Die detaillierte Korrektur ist für diesen Versuch nicht verfügbar (zu alt). Wiederholen Sie die Übung, um sie zu speichern.</source>
        <translation>Die detaillierte Korrektur ist für diesen Versuch nicht verfügbar (zu alt). Wiederholen Sie die Übung, um sie zu speichern.</translation>
    </message>
    <message id="readingHubSubtitle">
        <source>Wählen Sie einen Teil: Texte, E-Mails oder Anzeigen — lesen und antworten.</source>
        <translation>Wählen Sie einen Teil: Texte, E-Mails oder Anzeigen — lesen und antworten.</translation>
    </message>
    <message id="readingHubBadge">
        <source>Modul · Leseverständnis</source>
        <translation>Modul · Leseverständnis</translation>
    </message>
    <message id="readingHubProgressLabel">
        <source>Fortschritt</source>
        <translation>Fortschritt</translation>
    </message>
    <message id="readingHubStateTitle">
        <source>Übungstyp</source>
        <translation>Übungstyp</translation>
    </message>
    <message id="readingConfigNotFound">
        <source>In Entwicklung</source>
        <translation>In Entwicklung</translation>
    </message>
    <message id="readingConfigErrorTitle">
        <source>Netzwerkfehler</source>
        <translation>Netzwerkfehler</translation>
    </message>
    <message id="readingConfigRetry">
        <source>Wiederholen</source>
        <translation>Wiederholen</translation>
    </message>
    <message id="readingConfigCardTitle">
        <source>Einstellung</source>
        <translation>Einstellung</translation>
    </message>
    <message id="readingConfigTraining">
        <source>Training</source>
        <translation>Training</translation>
    </message>
    <message id="readingConfigTimed">
        <source>Zeitgesteuert</source>
        <translation>Zeitgesteuert</translation>
    </message>
    <message id="readingConfigTrainingHint">
        <source>Nehmen Sie sich Zeit zum Lesen und Analysieren.</source>
        <translation>Nehmen Sie sich Zeit zum Lesen und Analysieren.</translation>
    </message>
    <message id="readingConfigTimedHint">
        <source>Der Timer wird wie in der Prüfung aktiviert.</source>
        <translation>Der Timer wird wie in der Prüfung aktiviert.</translation>
    </message>
    <message id="readingConfigHistory">
        <source>Verlauf</source>
        <translation>Verlauf</translation>
    </message>
    <message id="readingConfigNoAttempts">
        <source>Keine Versuche aufgezeichnet</source>
        <translation>Keine Versuche aufgezeichnet</translation>
    </message>
    <message id="readingConfigNoAttemptsHint">
        <source>Starten Sie Ihre erste Übung!</source>
        <translation>Starten Sie Ihre erste Übung!</translation>
    </message>
    <message id="readingConfigStart">
        <source>Übung starten</source>
        <translation>Übung starten</translation>
    </message>
    <message id="readingConfigDuration">
        <source>Dauer</source>
        <translation>Dauer</translation>
    </message>
    <message id="readingConfigCorrectionUnavailable">
        <source>Die detaillierte Korrektur ist für diesen Versuch nicht verfügbar (zu alt). Wiederholen Sie die Übung, um sie zu speichern.</source>
        <translation>Die detaillierte Korrektur ist für diesen Versuch nicht verfügbar (zu alt). Wiederholen Sie die Übung, um sie zu speichern.</translation>
    </message>
    <message id="uebenHubTitle">
        <source>Üben</source>
        <translation>Üben</translation>
    </message>
    <message id="uebenHubSubtitle">
        <source>Wähle eine Fertigkeit und starte ein Teil.</source>
        <translation>Wähle eine Fertigkeit und starte ein Teil.</translation>
    </message>
    <message id="uebenSkillSprachbausteine">
        <source>Sprachbausteine</source>
        <translation>Sprachbausteine</translation>
    </message>
    <message id="enrichHubSubtitle">
        <source>Zwei kurze Wege — Wortschatz oder Grammatik.</source>
        <translation>Zwei kurze Wege — Wortschatz oder Grammatik.</translation>
    </message>
    <message id="enrichHubBadge">
        <source>Erweiterung</source>
        <translation>Erweiterung</translation>
    </message>
    <message id="enrichGrammarSubtitle">
        <source>Thema des Tages und QCM</source>
        <translation>Thema des Tages und QCM</translation>
    </message>
    <message id="enrichGrammarPrompt">
        <source>Grammatik öffnen</source>
        <translation>Grammatik öffnen</translation>
    </message>
    <message id="enrichVocabSubtitle">
        <source>Wochenpaket</source>
        <translation>Wochenpaket</translation>
    </message>
    <message id="enrichVocabPrompt">
        <source>Wörter der Woche</source>
        <translation>Wörter der Woche</translation>
    </message>
    <message id="enrichStubComingSoon">
        <source>Bald verfügbar</source>
        <translation>Bald verfügbar</translation>
    </message>
    <message id="grammarExamStubMessage">
        <source>Das Grammatik-Prüfungs-QCM wird angebunden, sobald die API bereit ist.</source>
        <translation>Das Grammatik-Prüfungs-QCM wird angebunden, sobald die API bereit ist.</translation>
    </message>
    <message id="vocabStubMessage">
        <source>Das Vokabelpaket der Woche kommt als Nächstes — vorläufig ohne API.</source>
        <translation>Das Vokabelpaket der Woche kommt als Nächstes — vorläufig ohne API.</translation>
    </message>
    <message id="vocabSensesHeader">
        <source>Bedeutungen</source>
        <translation>Bedeutungen</translation>
    </message>
    <message id="vocabSensesMore">
        <source>%1 weitere Bedeutungen anzeigen</source>
        <translation>%1 weitere Bedeutungen anzeigen</translation>
    </message>
    <message id="vocabSensesLess">
        <source>Weniger anzeigen</source>
        <translation>Weniger anzeigen</translation>
    </message>
    <message id="vocabConjugationHeader">
        <source>Konjugation</source>
        <translation>Konjugation</translation>
    </message>
    <message id="vocabTensePraesens">
        <source>Präsens</source>
        <translation>Präsens</translation>
    </message>
    <message id="vocabTensePraeteritum">
        <source>Präteritum</source>
        <translation>Präteritum</translation>
    </message>
    <message id="vocabTensePerfekt">
        <source>Perfekt</source>
        <translation>Perfekt</translation>
    </message>
    <message id="vocabTenseKonjunktivIi">
        <source>Konjunktiv II</source>
        <translation>Konjunktiv II</translation>
    </message>
    <message id="vocabTenseImperativ">
        <source>Imperativ</source>
        <translation>Imperativ</translation>
    </message>
    <message id="vocabMarkLearning">
        <source>Nochmal üben</source>
        <translation>Nochmal üben</translation>
    </message>
    <message id="vocabMarkKnown">
        <source>Kann ich</source>
        <translation>Kann ich</translation>
    </message>
    <message id="vocabFactPlural">
        <source>Plural</source>
        <translation>Plural</translation>
    </message>
    <message id="vocabFactAuxiliary">
        <source>Hilfsverb</source>
        <translation>Hilfsverb</translation>
    </message>
    <message id="vocabFactSeparable">
        <source>Trennbares Verb</source>
        <translation>Trennbares Verb</translation>
    </message>
    <message id="vocabFactPartizip">
        <source>Partizip II</source>
        <translation>Partizip II</translation>
    </message>
    <message id="vocabFactComparative">
        <source>Komparativ</source>
        <translation>Komparativ</translation>
    </message>
    <message id="vocabFactSuperlative">
        <source>Superlativ</source>
        <translation>Superlativ</translation>
    </message>
    <message id="vocabFactGoverns">
        <source>Verlangt</source>
        <translation>Verlangt</translation>
    </message>
    <message id="vocabCaseAkk">
        <source>Akkusativ</source>
        <translation>Akkusativ</translation>
    </message>
    <message id="vocabCaseDat">
        <source>Dativ</source>
        <translation>Dativ</translation>
    </message>
    <message id="vocabCaseGen">
        <source>Genitiv</source>
        <translation>Genitiv</translation>
    </message>
    <message id="vocabCaseWechsel">
        <source>Wechselpräposition</source>
        <translation>Wechselpräposition</translation>
    </message>
    <message id="vocabPosNoun">
        <source>Nomen</source>
        <translation>Nomen</translation>
    </message>
    <message id="vocabPosVerb">
        <source>Verben</source>
        <translation>Verben</translation>
    </message>
    <message id="vocabPosAdj">
        <source>Adjektive</source>
        <translation>Adjektive</translation>
    </message>
    <message id="vocabPosAdv">
        <source>Adverbien</source>
        <translation>Adverbien</translation>
    </message>
    <message id="vocabPosPrep">
        <source>Präpositionen</source>
        <translation>Präpositionen</translation>
    </message>
    <message id="vocabAskMeaningOfWord">
        <source>Was bedeutet dieses Wort?</source>
        <translation>Was bedeutet dieses Wort?</translation>
    </message>
    <message id="vocabAskWordOfMeaning">
        <source>Welches Wort passt zu dieser Bedeutung?</source>
        <translation>Welches Wort passt zu dieser Bedeutung?</translation>
    </message>
    <message id="vocabAskArticle">
        <source>Welcher Artikel?</source>
        <translation>Welcher Artikel?</translation>
    </message>
    <message id="vocabAskPlural">
        <source>Wie lautet der Plural?</source>
        <translation>Wie lautet der Plural?</translation>
    </message>
    <message id="vocabAskAuxiliary">
        <source>Welches Hilfsverb?</source>
        <translation>Welches Hilfsverb?</translation>
    </message>
    <message id="vocabAskPartizip">
        <source>Wie lautet das Partizip II?</source>
        <translation>Wie lautet das Partizip II?</translation>
    </message>
    <message id="vocabAskGovernedCase">
        <source>Welchen Fall verlangt sie?</source>
        <translation>Welchen Fall verlangt sie?</translation>
    </message>
    <message id="vocabAskComparative">
        <source>Wie lautet der Komparativ?</source>
        <translation>Wie lautet der Komparativ?</translation>
    </message>
    <message id="vocabAskCloze">
        <source>Ergänze den Satz</source>
        <translation>Ergänze den Satz</translation>
    </message>
    <message id="vocabSummaryMeaningOfWord">
        <source>%1 · Was bedeutet dieses Wort?</source>
        <translation>%1 · Was bedeutet dieses Wort?</translation>
    </message>
    <message id="vocabSummaryArticle">
        <source>%1 · Welcher Artikel?</source>
        <translation>%1 · Welcher Artikel?</translation>
    </message>
    <message id="vocabSummaryPlural">
        <source>%1 · Wie lautet der Plural?</source>
        <translation>%1 · Wie lautet der Plural?</translation>
    </message>
    <message id="vocabSummaryAuxiliary">
        <source>%1 · Welches Hilfsverb?</source>
        <translation>%1 · Welches Hilfsverb?</translation>
    </message>
    <message id="vocabSummaryPartizip">
        <source>%1 · Wie lautet das Partizip II?</source>
        <translation>%1 · Wie lautet das Partizip II?</translation>
    </message>
    <message id="vocabSummaryGovernedCase">
        <source>%1 · Welchen Fall verlangt sie?</source>
        <translation>%1 · Welchen Fall verlangt sie?</translation>
    </message>
    <message id="vocabSummaryComparative">
        <source>%1 · Wie lautet der Komparativ?</source>
        <translation>%1 · Wie lautet der Komparativ?</translation>
    </message>
    <message id="enrichStubBack">
        <source>Zurück</source>
        <translation>Zurück</translation>
    </message>
    <message id="readingExerciseLeave">
        <source>Beenden</source>
        <translation>Beenden</translation>
    </message>
    <message id="readingExerciseHeaderTitle">
        <source>Lesen · Teil %1 · %2</source>
        <translation>Lesen · Teil %1 · %2</translation>
    </message>
    <message id="readingExerciseModeTimed">
        <source>Zeitgesteuert</source>
        <translation>Zeitgesteuert</translation>
    </message>
    <message id="readingExerciseModeTraining">
        <source>Training</source>
        <translation>Training</translation>
    </message>
    <message id="readingExerciseSourceTab">
        <source>Quelle</source>
        <translation>Quelle</translation>
    </message>
    <message id="readingExerciseAnswersTab">
        <source>Antworten</source>
        <translation>Antworten</translation>
    </message>
    <message id="readingExerciseCheckAnswers">
        <source>Antworten prüfen</source>
        <translation>Antworten prüfen</translation>
    </message>
    <message id="readingExerciseSaveAndFinish">
        <source>Speichern und beenden</source>
        <translation>Speichern und beenden</translation>
    </message>
    <message id="readingExerciseRetry">
        <source>Wiederholen</source>
        <translation>Wiederholen</translation>
    </message>
    <message id="readingExerciseLoadFailed">
        <source>Etwas ist schiefgelaufen. Bitte versuchen Sie es erneut.</source>
        <translation>Etwas ist schiefgelaufen. Bitte versuchen Sie es erneut.</translation>
    </message>
    <message id="readingExerciseTourTitle">
        <source>Antworten und prüfen</source>
        <translation>Antworten und prüfen</translation>
    </message>
    <message id="readingExerciseTourDescription">
        <source>Lies die Texte, beantworte die Fragen und prüfe deine Antworten mit dieser Schaltfläche. Während dieser Tour wird nichts gespeichert.</source>
        <translation>Lies die Texte, beantworte die Fragen und prüfe deine Antworten mit dieser Schaltfläche. Während dieser Tour wird nichts gespeichert.</translation>
    </message>
    <message id="readingRemarkNothingToScore">
        <source>Für diesen Teil gibt es nichts zu bewerten.</source>
        <translation>Für diesen Teil gibt es nichts zu bewerten.</translation>
    </message>
    <message id="readingRemarkNoCorrect">
        <source>Noch keine richtige Antwort. Lesen Sie den Text erneut und versuchen Sie es noch einmal.</source>
        <translation>Noch keine richtige Antwort. Lesen Sie den Text erneut und versuchen Sie es noch einmal.</translation>
    </message>
    <message id="readingRemarkWeak">
        <source>Noch ein schwaches Ergebnis: nehmen Sie sich Zeit, jede Aussage der passenden Überschrift oder Anzeige zuzuordnen.</source>
        <translation>Noch ein schwaches Ergebnis: nehmen Sie sich Zeit, jede Aussage der passenden Überschrift oder Anzeige zuzuordnen.</translation>
    </message>
    <message id="readingRemarkProgress">
        <source>Guter Fortschritt: achten Sie stärker auf Details und Zeitmanagement.</source>
        <translation>Guter Fortschritt: achten Sie stärker auf Details und Zeitmanagement.</translation>
    </message>
    <message id="readingRemarkSolid">
        <source>Solide Leistung: bleiben Sie dran und variieren Sie die Texte.</source>
        <translation>Solide Leistung: bleiben Sie dran und variieren Sie die Texte.</translation>
    </message>
    <message id="readingRemarkStrong">
        <source>Sehr gute Leistung: Sie erfassen die wesentlichen Punkte gut.</source>
        <translation>Sehr gute Leistung: Sie erfassen die wesentlichen Punkte gut.</translation>
    </message>
    <message id="readingRemarkFull">
        <source>Volle Punktzahl bei diesem Versuch: alle erwarteten Antworten sind richtig.</source>
        <translation>Volle Punktzahl bei diesem Versuch: alle erwarteten Antworten sind richtig.</translation>
    </message>
    <message id="examsResultCorrectionUnavailable">
        <source>Die detaillierte Korrektur ist für diesen Versuch nicht verfügbar (zu alt). Wiederholen Sie die Übung, um sie zu speichern.</source>
        <translation>Die detaillierte Korrektur ist für diesen Versuch nicht verfügbar (zu alt). Wiederholen Sie die Übung, um sie zu speichern.</translation>
    </message>
    <message id="examsResultBack">
        <source>Zurück</source>
        <translation>Zurück</translation>
    </message>
    <message id="homeHeaderLabel">
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message id="homeGreetingHello">
        <source>Hallo %1</source>
        <translation>Hallo %1</translation>
    </message>
    <message id="homeUserFallback">
        <source>Benutzer</source>
        <translation>Benutzer</translation>
    </message>
    <message id="homeTakeExam">
        <source>Prüfung ablegen</source>
        <translation>Prüfung ablegen</translation>
    </message>
    <message id="homeLoadError">
        <source>Etwas ist schiefgelaufen. Bitte versuchen Sie es erneut.</source>
        <translation>Etwas ist schiefgelaufen. Bitte versuchen Sie es erneut.</translation>
    </message>
    <message id="homeRetry">
        <source>Wiederholen</source>
        <translation>Wiederholen</translation>
    </message>
    <message id="homeSessionTodayLabel">
        <source>Ihre Sitzung heute</source>
        <translation>Ihre Sitzung heute</translation>
    </message>
    <message id="homeSessionHorenTeil2Title">
        <source>Hören, Teil 2 — kurze Durchsagen und Nachrichten</source>
        <translation>Hören, Teil 2 — kurze Durchsagen und Nachrichten</translation>
    </message>
    <message id="homeSessionWeaknessHoren">
        <source>Ihre gemessene Schwäche diese Woche: %1 % bei Hörfragen mit Zahlen und Uhrzeiten.</source>
        <translation>Ihre gemessene Schwäche diese Woche: %1 % bei Hörfragen mit Zahlen und Uhrzeiten.</translation>
    </message>
    <message id="homeSessionDurationLabel">
        <source>Dauer</source>
        <translation>Dauer</translation>
    </message>
    <message id="homeSessionDurationValue">
        <source>%1 Min.</source>
        <translation>%1 Min.</translation>
    </message>
    <message id="homeSessionModeLabel">
        <source>Modus</source>
        <translation>Modus</translation>
    </message>
    <message id="homeSessionListensLabel">
        <source>Hörversuche</source>
        <translation>Hörversuche</translation>
    </message>
    <message id="homeSessionListensValue">
        <source>%1 max</source>
        <translation>%1 max</translation>
    </message>
    <message id="homeStartSession">
        <source>Sitzung starten</source>
        <translation>Sitzung starten</translation>
    </message>
    <message id="homeChooseOther">
        <source>Etwas anderes wählen</source>
        <translation>Etwas anderes wählen</translation>
    </message>
    <message id="homeDailyGoal">
        <source>Tagesziel</source>
        <translation>Tagesziel</translation>
    </message>
    <message id="homePercentValue">
        <source>%1 %</source>
        <translation>%1 %</translation>
    </message>
    <message id="homeWeekdayInitials">
        <source>M D M D F S S</source>
        <translation>M D M D F S S</translation>
    </message>
    <message id="homeStreakWithRecord">
        <source>%1 Tage in Folge · Rekord %2</source>
        <translation>%1 Tage in Folge · Rekord %2</translation>
    </message>
    <message id="homeStreakHint">
        <source>Eine Sitzung heute hält die Serie.</source>
        <translation>Eine Sitzung heute hält die Serie.</translation>
    </message>
    <message id="homeThisWeek">
        <source>Diese Woche</source>
        <translation>Diese Woche</translation>
    </message>
    <message id="homeWeekTimeValue">
        <source>%1 / %2</source>
        <translation>%1 / %2</translation>
    </message>
    <message id="homeAttemptsLabel">
        <source>Versuche</source>
        <translation>Versuche</translation>
    </message>
    <message id="homeAttemptsSummary">
        <source>%1 davon %2 unter der Schwelle</source>
        <translation>%1 davon %2 unter der Schwelle</translation>
    </message>
    <message id="homeDurationMinutesOnly">
        <source>%1 Min.</source>
        <translation>%1 Min.</translation>
    </message>
    <message id="homeDurationHoursMinutes">
        <source>%1 Std. %2</source>
        <translation>%1 Std. %2</translation>
    </message>
    <message id="homeDurationHoursOnly">
        <source>%1 Std.</source>
        <translation>%1 Std.</translation>
    </message>
    <message id="homeSkillsTitle">
        <source>Erfolg nach Kompetenz</source>
        <translation>Erfolg nach Kompetenz</translation>
    </message>
    <message id="homeReadinessExamName">
        <source>vesk B1+ Beruf</source>
        <translation>vesk B1+ Beruf</translation>
    </message>
    <message id="homeReadinessScore">
        <source>%1 / 100 · %2 diese Woche</source>
        <translation>%1 / 100 · %2 diese Woche</translation>
    </message>
    <message id="homeReadyForExam">
        <source>Bereit für die Prüfung</source>
        <translation>Bereit für die Prüfung</translation>
    </message>
    <message id="homeNotEnoughData">
        <source>Noch nicht genug Daten</source>
        <translation>Noch nicht genug Daten</translation>
    </message>
    <message id="homeNotPractisedYet">
        <source>Noch nicht geübt</source>
        <translation>Noch nicht geübt</translation>
    </message>
    <message id="homeSkillsThresholdHint">
        <source>Die vertikale Linie markiert die vesk-Bestehensgrenze (%1 %).</source>
        <translation>Die vertikale Linie markiert die vesk-Bestehensgrenze (%1 %).</translation>
    </message>
    <message id="homeRecentAttempts">
        <source>Letzte Versuche</source>
        <translation>Letzte Versuche</translation>
    </message>
    <message id="homeNoAttemptsYet">
        <source>Noch keine Versuche</source>
        <translation>Noch keine Versuche</translation>
    </message>
    <message id="homeNoAttemptsHint">
        <source>Starte eine Sitzung, um hier deine Ergebnisse zu sehen.</source>
        <translation>Starte eine Sitzung, um hier deine Ergebnisse zu sehen.</translation>
    </message>
    <message id="homeAttemptTitle">
        <source>%1, Teil %2</source>
        <translation>%1, Teil %2</translation>
    </message>
    <message id="homeAttemptMeta">
        <source>%1 · Modus %2</source>
        <translation>%1 · Modus %2</translation>
    </message>
    <message id="homeModuleHoren">
        <source>Hören</source>
        <translation>Hören</translation>
    </message>
    <message id="homeModuleSprechen">
        <source>Sprechen Teile</source>
        <translation>Sprechen Teile</translation>
    </message>
    <message id="homeModuleLesen">
        <source>Lesen</source>
        <translation>Lesen</translation>
    </message>
    <message id="homeModuleSchreiben">
        <source>Schreiben</source>
        <translation>Schreiben</translation>
    </message>
    <message id="homeModuleSprachbausteine">
        <source>Sprachbausteine</source>
        <translation>Sprachbausteine</translation>
    </message>
    <message id="homeModePractice">
        <source>Training</source>
        <translation>Training</translation>
    </message>
    <message id="homeModeExam">
        <source>Prüfung</source>
        <translation>Prüfung</translation>
    </message>
    <message id="homeRelativeYesterday">
        <source>Gestern</source>
        <translation>Gestern</translation>
    </message>
    <message id="homeRelativeTwoDaysAgo">
        <source>Vor 2 Tagen</source>
        <translation>Vor 2 Tagen</translation>
    </message>
    <message id="homeRelativeThreeDaysAgo">
        <source>Vor 3 Tagen</source>
        <translation>Vor 3 Tagen</translation>
    </message>
    <message id="homeRelativeThisWeek">
        <source>Diese Woche</source>
        <translation>Diese Woche</translation>
    </message>
    <message id="examsOverline">
        <source>Training · vesK B1</source>
        <translation>Training · vesK B1</translation>
    </message>
    <message id="examsTitle">
        <source>Exams</source>
        <translation>Exams</translation>
    </message>
    <message id="examsSubtitle">
        <source>Alle verfügbaren Übungen, nach Modul sortiert. Wähle die Übung, die du bearbeiten möchtest.</source>
        <translation>Alle verfügbaren Übungen, nach Modul sortiert. Wähle die Übung, die du bearbeiten möchtest.</translation>
    </message>
    <message id="examsSearchHint">
        <source>Übung suchen</source>
        <translation>Übung suchen</translation>
    </message>
    <message id="examsFilterButton">
        <source>Filtern</source>
        <translation>Filtern</translation>
    </message>
    <message id="examsFilterModule">
        <source>Modul</source>
        <translation>Modul</translation>
    </message>
    <message id="examsFilterStatus">
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message id="examsFilterSource">
        <source>Quelle</source>
        <translation>Quelle</translation>
    </message>
    <message id="examsFilterAll">
        <source>Alle</source>
        <translation>Alle</translation>
    </message>
    <message id="examsCountAll">
        <source>%1 Übungen</source>
        <translation>%1 Übungen</translation>
    </message>
    <message id="examsCountFiltered">
        <source>%1 von %2 Übungen</source>
        <translation>%1 von %2 Übungen</translation>
    </message>
    <message id="examsResetFilters">
        <source>Filter zurücksetzen</source>
        <translation>Filter zurücksetzen</translation>
    </message>
    <message id="examsLoadError">
        <source>Netzwerkfehler</source>
        <translation>Netzwerkfehler</translation>
    </message>
    <message id="examsRetry">
        <source>Wiederholen</source>
        <translation>Wiederholen</translation>
    </message>
    <message id="examsEmptyTitle">
        <source>Keine passende Übung</source>
        <translation>Keine passende Übung</translation>
    </message>
    <message id="examsEmptyHint">
        <source>Versuche ein anderes Stichwort oder entferne einen Filter.</source>
        <translation>Versuche ein anderes Stichwort oder entferne einen Filter.</translation>
    </message>
    <message id="examsGroupCompleted">
        <source>%1 / %2 abgeschlossen</source>
        <translation>%1 / %2 abgeschlossen</translation>
    </message>
    <message id="examsGroupCollapse">
        <source>Einklappen</source>
        <translation>Einklappen</translation>
    </message>
    <message id="examsGroupShowAll">
        <source>Alle %1 Übungen anzeigen</source>
        <translation>Alle %1 Übungen anzeigen</translation>
    </message>
    <message id="examsModuleHoren">
        <source>Hören</source>
        <translation>Hören</translation>
    </message>
    <message id="examsModuleLesen">
        <source>Lesen</source>
        <translation>Lesen</translation>
    </message>
    <message id="examsModuleSprachbausteine">
        <source>Sprachbausteine</source>
        <translation>Sprachbausteine</translation>
    </message>
    <message id="examsModuleSchreiben">
        <source>Schreiben</source>
        <translation>Schreiben</translation>
    </message>
    <message id="examsModuleSprechen">
        <source>Sprechen</source>
        <translation>Sprechen</translation>
    </message>
    <message id="examsStatusNeverOpened">
        <source>Nie geöffnet</source>
        <translation>Nie geöffnet</translation>
    </message>
    <message id="examsStatusInProgress">
        <source>In Bearbeitung</source>
        <translation>In Bearbeitung</translation>
    </message>
    <message id="examsStatusCompleted">
        <source>Abgeschlossen</source>
        <translation>Abgeschlossen</translation>
    </message>
    <message id="examsSourceOfficial">
        <source>Offiziell vesK</source>
        <translation>Offiziell vesK</translation>
    </message>
    <message id="examsSourceKolvani">
        <source>Kolvani</source>
        <translation>Kolvani</translation>
    </message>
    <message id="examsSortRecent">
        <source>Sortieren: neueste</source>
        <translation>Sortieren: neueste</translation>
    </message>
    <message id="examsSortName">
        <source>Sortieren: Name</source>
        <translation>Sortieren: Name</translation>
    </message>
    <message id="examsSortScore">
        <source>Sortieren: Punktzahl</source>
        <translation>Sortieren: Punktzahl</translation>
    </message>
    <message id="examsSortTodo">
        <source>Sortieren: zuerst erledigen</source>
        <translation>Sortieren: zuerst erledigen</translation>
    </message>
    <message id="examsCtaView">
        <source>Übung ansehen</source>
        <translation>Übung ansehen</translation>
    </message>
    <message id="examsCtaRetry">
        <source>Wiederholen</source>
        <translation>Wiederholen</translation>
    </message>
    <message id="examsCtaResume">
        <source>Fortsetzen</source>
        <translation>Fortsetzen</translation>
    </message>
    <message id="examsCtaStart">
        <source>Starten</source>
        <translation>Starten</translation>
    </message>
    <message id="examsWhenOpen">
        <source>offen</source>
        <translation>offen</translation>
    </message>
    <message id="examsDurationMinutes">
        <source>%1 Min.</source>
        <translation>%1 Min.</translation>
    </message>
    <message id="examsScorePercent">
        <source>%1 %</source>
        <translation>%1 %</translation>
    </message>
    <message id="examDayErrorNetwork">
        <source>Netzwerkfehler</source>
        <translation>Netzwerkfehler</translation>
    </message>
    <message id="examDayErrorNotOpen">
        <source>Diese Prüfung ist derzeit nicht geöffnet.</source>
        <translation>Diese Prüfung ist derzeit nicht geöffnet.</translation>
    </message>
    <message id="examDayErrorNotParticipant">
        <source>Sie sind für diese Prüfung nicht angemeldet.</source>
        <translation>Sie sind für diese Prüfung nicht angemeldet.</translation>
    </message>
    <message id="examDayErrorBlockOutOfOrder">
        <source>Beenden Sie zuerst den vorherigen Block.</source>
        <translation>Beenden Sie zuerst den vorherigen Block.</translation>
    </message>
    <message id="examDayErrorCancelled">
        <source>Ihr Zentrum hat diese Prüfung abgesagt.</source>
        <translation>Ihr Zentrum hat diese Prüfung abgesagt.</translation>
    </message>
    <message id="examDayErrorGeneric">
        <source>Etwas ist schiefgelaufen. Bitte erneut versuchen.</source>
        <translation>Etwas ist schiefgelaufen. Bitte erneut versuchen.</translation>
    </message>
    <message id="examDayBlockLesenSprachbausteine">
        <source>Lesen &amp; Sprachbausteine</source>
        <translation>Lesen &amp; Sprachbausteine</translation>
    </message>
    <message id="examDayBlockHoeren">
        <source>Hören</source>
        <translation>Hören</translation>
    </message>
    <message id="examDayBlockSchreiben">
        <source>Schreiben</source>
        <translation>Schreiben</translation>
    </message>
    <message id="examDayBlockStateNotStarted">
        <source>Nicht begonnen</source>
        <translation>Nicht begonnen</translation>
    </message>
    <message id="examDayBlockStateRunning">
        <source>Läuft</source>
        <translation>Läuft</translation>
    </message>
    <message id="examDayBlockStateExpired">
        <source>Zeit abgelaufen</source>
        <translation>Zeit abgelaufen</translation>
    </message>
    <message id="examDayBlockStateSubmitted">
        <source>Abgegeben</source>
        <translation>Abgegeben</translation>
    </message>
    <message id="examDaySessionScheduled">
        <source>Geplant</source>
        <translation>Geplant</translation>
    </message>
    <message id="examDaySessionOpen">
        <source>Geöffnet</source>
        <translation>Geöffnet</translation>
    </message>
    <message id="examDaySessionClosed">
        <source>Beendet</source>
        <translation>Beendet</translation>
    </message>
    <message id="examDaySessionCancelled">
        <source>Abgesagt</source>
        <translation>Abgesagt</translation>
    </message>
    <message id="examDayOutcomePassed">
        <source>Bestanden</source>
        <translation>Bestanden</translation>
    </message>
    <message id="examDayOutcomeFailed">
        <source>Nicht bestanden</source>
        <translation>Nicht bestanden</translation>
    </message>
    <message id="examDayOutcomeIncomplete">
        <source>Bewertung ausstehend</source>
        <translation>Bewertung ausstehend</translation>
    </message>
    <message id="examDaySkillLesen">
        <source>Lesen</source>
        <translation>Lesen</translation>
    </message>
    <message id="examDaySkillSprachbausteine">
        <source>Sprachbausteine</source>
        <translation>Sprachbausteine</translation>
    </message>
    <message id="examDaySkillHoeren">
        <source>Hören</source>
        <translation>Hören</translation>
    </message>
    <message id="examDaySkillSchreiben">
        <source>Schreiben</source>
        <translation>Schreiben</translation>
    </message>
    <message id="examDaySkillSprechen">
        <source>Sprechen</source>
        <translation>Sprechen</translation>
    </message>
    <message id="examDayResultTitle">
        <source>Ihr Ergebnis</source>
        <translation>Ihr Ergebnis</translation>
    </message>
    <message id="examDayResultNotReleasedTitle">
        <source>Ihr Zentrum hat die Ergebnisse noch nicht veröffentlicht.</source>
        <translation>Ihr Zentrum hat die Ergebnisse noch nicht veröffentlicht.</translation>
    </message>
    <message id="examDayResultNotReleasedHint">
        <source>Das ist normal: Ergebnisse können Stunden oder Tage dauern. Sie werden benachrichtigt.</source>
        <translation>Das ist normal: Ergebnisse können Stunden oder Tage dauern. Sie werden benachrichtigt.</translation>
    </message>
    <message id="examDayResultAwaitingCentre">
        <source>Wartet auf Ihr Zentrum</source>
        <translation>Wartet auf Ihr Zentrum</translation>
    </message>
    <message id="examDayResultWritten">
        <source>Schriftlich</source>
        <translation>Schriftlich</translation>
    </message>
    <message id="examDayResultOral">
        <source>Mündlich</source>
        <translation>Mündlich</translation>
    </message>
    <message id="examDayResultHalfPoints">
        <source>%1 / %2 Punkte</source>
        <translation>%1 / %2 Punkte</translation>
    </message>
    <message id="examDayResultReached">
        <source>Erreicht</source>
        <translation>Erreicht</translation>
    </message>
    <message id="examDayResultNotReached">
        <source>Nicht erreicht</source>
        <translation>Nicht erreicht</translation>
    </message>
    <message id="examDayResultRule">
        <source>vesk verlangt 60 % im schriftlichen und 60 % im mündlichen Teil, getrennt. Ein gutes schriftliches Ergebnis gleicht einen schwachen mündlichen Teil nicht aus.</source>
        <translation>vesk verlangt 60 % im schriftlichen und 60 % im mündlichen Teil, getrennt. Ein gutes schriftliches Ergebnis gleicht einen schwachen mündlichen Teil nicht aus.</translation>
    </message>
    <message id="examDayResultSectionLabel">
        <source>%1 · Teil %2</source>
        <translation>%1 · Teil %2</translation>
    </message>
    <message id="grammarTrackHeuteSubtitle">
        <source>Lektion + Übungen des Tages</source>
        <translation>Lektion + Übungen des Tages</translation>
    </message>
    <message id="grammarTrackHeutePrompt">
        <source>Automatisches Thema des Tages</source>
        <translation>Automatisches Thema des Tages</translation>
    </message>
    <message id="grammarTrackQcmSubtitle">
        <source>3 Stufen · mit Timer</source>
        <translation>3 Stufen · mit Timer</translation>
    </message>
    <message id="grammarTrackQcmPrompt">
        <source>Dort weitermachen, wo du aufgehört hast</source>
        <translation>Dort weitermachen, wo du aufgehört hast</translation>
    </message>
    <message id="grammarChoiceTitle">
        <source>Wie möchtest du üben?</source>
        <translation>Wie möchtest du üben?</translation>
    </message>
    <message id="grammarChoiceDescription">
        <source>Lektion des Tages oder Prüfungs-QCM.</source>
        <translation>Lektion des Tages oder Prüfungs-QCM.</translation>
    </message>
    <message id="grammarLessonDay">
        <source>Tag %1</source>
        <translation>Tag %1</translation>
    </message>
    <message id="grammarLessonRule">
        <source>Regel</source>
        <translation>Regel</translation>
    </message>
    <message id="grammarLessonNotes">
        <source>Hinweise</source>
        <translation>Hinweise</translation>
    </message>
    <message id="grammarLessonExamples">
        <source>Beispiele</source>
        <translation>Beispiele</translation>
    </message>
    <message id="grammarLessonFinish">
        <source>Lektion abschließen</source>
        <translation>Lektion abschließen</translation>
    </message>
    <message id="grammarLessonContinueExercises">
        <source>Übungen fortsetzen</source>
        <translation>Übungen fortsetzen</translation>
    </message>
    <message id="speakingSttStartFailed">
        <source>Das Mikrofon konnte nicht gestartet werden. Bitte erneut versuchen.</source>
        <translation>Das Mikrofon konnte nicht gestartet werden. Bitte erneut versuchen.</translation>
    </message>
    <message id="speakingSttStoppedAfterErrors">
        <source>Die Spracherkennung wurde nach wiederholten Fehlern beendet. Schalten Sie das Mikrofon erneut ein.</source>
        <translation>Die Spracherkennung wurde nach wiederholten Fehlern beendet. Schalten Sie das Mikrofon erneut ein.</translation>
    </message>
    <message id="speakingPeerRoomRateLimited">
        <source>Zu viele Räume erstellt. Bitte in einer Minute erneut versuchen.</source>
        <translation>Zu viele Räume erstellt. Bitte in einer Minute erneut versuchen.</translation>
    </message>
    <message id="speakingPeerRoomNotFound">
        <source>Dieser Raum existiert nicht oder ist abgelaufen.</source>
        <translation>Dieser Raum existiert nicht oder ist abgelaufen.</translation>
    </message>
    <message id="speakingPeerInvalidCode">
        <source>Ungültige Raum-ID. Prüfen Sie den Link oder fordern Sie eine neue Einladung an.</source>
        <translation>Ungültige Raum-ID. Prüfen Sie den Link oder fordern Sie eine neue Einladung an.</translation>
    </message>
    <message id="speakingPeerRoomFull">
        <source>Dieser Raum ist voll. Bitten Sie Ihren Partner, eine neue Sitzung zu erstellen.</source>
        <translation>Dieser Raum ist voll. Bitten Sie Ihren Partner, eine neue Sitzung zu erstellen.</translation>
    </message>
    <message id="speakingPeerSignalingUnauthorized">
        <source>Sie sind für diesen Raum nicht autorisiert.</source>
        <translation>Sie sind für diesen Raum nicht autorisiert.</translation>
    </message>
    <message id="speakingPeerDisplayNameRequired">
        <source>Anzeigename ist erforderlich.</source>
        <translation>Anzeigename ist erforderlich.</translation>
    </message>
    <message id="speakingPeerDisplayNameTooLong">
        <source>Der Anzeigename darf höchstens 100 Zeichen lang sein.</source>
        <translation>Der Anzeigename darf höchstens 100 Zeichen lang sein.</translation>
    </message>
    <message id="speakingPeerLobbyDisplayNameTooLong">
        <source>Für die Partnersuche darf der Name höchstens 30 Zeichen lang sein.</source>
        <translation>Für die Partnersuche darf der Name höchstens 30 Zeichen lang sein.</translation>
    </message>
    <message id="speakingPeerLobbyDisplayNameNoDigits">
        <source>Für die Partnersuche darf der Name keine Ziffern enthalten.</source>
        <translation>Für die Partnersuche darf der Name keine Ziffern enthalten.</translation>
    </message>
    <message id="speakingPeerLeaveTitle">
        <source>Sitzung verlassen?</source>
        <translation>Sitzung verlassen?</translation>
    </message>
    <message id="speakingPeerLeaveMessage">
        <source>Sie kehren zum Sprechen-Bildschirm zurück. Ihr Partner wird getrennt.</source>
        <translation>Sie kehren zum Sprechen-Bildschirm zurück. Ihr Partner wird getrennt.</translation>
    </message>
    <message id="speakingPeerCancel">
        <source>Abbrechen</source>
        <translation>Abbrechen</translation>
    </message>
    <message id="speakingPeerLeaveAction">
        <source>Verlassen</source>
        <translation>Verlassen</translation>
    </message>
    <message id="signInWaitTitle">
        <source>Anmeldung wird noch geprüft</source>
        <translation>Anmeldung wird noch geprüft</translation>
    </message>
    <message id="signInWaitText">
        <source>Der Passwortspeicher des Systems hat nicht rechtzeitig geantwortet. Falls er nach einem Passwort fragt, entsperren Sie ihn und wählen Sie dann „Erneut versuchen“.</source>
        <translation>Der Passwortspeicher des Systems hat nicht rechtzeitig geantwortet. Falls er nach einem Passwort fragt, entsperren Sie ihn und wählen Sie dann „Erneut versuchen“.</translation>
    </message>
    <message id="signInWaitRetry">
        <source>Erneut versuchen</source>
        <translation>Erneut versuchen</translation>
    </message>
    <message id="listeningPlaybackFailed">
        <source>Die Aufnahme konnte nicht abgespielt werden. Prüfen Sie die Tonausgabe (Lautsprecher oder Kopfhörer) und drücken Sie erneut auf Abspielen.</source>
        <translation>Die Aufnahme konnte nicht abgespielt werden. Prüfen Sie die Tonausgabe (Lautsprecher oder Kopfhörer) und drücken Sie erneut auf Abspielen.</translation>
    </message>
    <message id="writingLeave">
        <source>Beenden</source>
        <translation>Beenden</translation>
    </message>
    <message id="writingTeilTitle">
        <source>Teil %1</source>
        <translation>Teil %1</translation>
    </message>
    <message id="writingTextHint">
        <source>Schreiben Sie Ihren Text hier…</source>
        <translation>Schreiben Sie Ihren Text hier…</translation>
    </message>
    <message id="writingTextRequired">
        <source>Schreiben Sie Ihren Text, bevor Sie absenden.</source>
        <translation>Schreiben Sie Ihren Text, bevor Sie absenden.</translation>
    </message>
    <message id="writingExerciseShowcaseTitle">
        <source>Schreiben und prüfen</source>
        <translation>Schreiben und prüfen</translation>
    </message>
    <message id="writingExerciseShowcaseDescription">
        <source>Lies die Aufgabe, gib deinen Text ein und prüfe ihn mit dieser Schaltfläche. Während dieser Tour wird nichts gespeichert (im Demo-Modus kann außerhalb der Tour ein Kontingent gelten).</source>
        <translation>Lies die Aufgabe, gib deinen Text ein und prüfe ihn mit dieser Schaltfläche. Während dieser Tour wird nichts gespeichert (im Demo-Modus kann außerhalb der Tour ein Kontingent gelten).</translation>
    </message>
    <message id="writingSubmit">
        <source>Absenden</source>
        <translation>Absenden</translation>
    </message>
    <message id="writingBriefTab">
        <source>Aufgabe</source>
        <translation>Aufgabe</translation>
    </message>
    <message id="writingTextTab">
        <source>Ihr Text</source>
        <translation>Ihr Text</translation>
    </message>
    <message id="writingSubmitReceivedTitle">
        <source>Antwort gesendet</source>
        <translation>Antwort gesendet</translation>
    </message>
    <message id="writingSubmitReceivedMessage">
        <source>Die Korrektur wird angezeigt, sobald sie fertig ist.</source>
        <translation>Die Korrektur wird angezeigt, sobald sie fertig ist.</translation>
    </message>
    <message id="writingCorrectionReadyTitle">
        <source>Korrektur bereit</source>
        <translation>Korrektur bereit</translation>
    </message>
    <message id="writingCorrectionScoreLine">
        <source>Punktzahl: %1 %</source>
        <translation>Punktzahl: %1 %</translation>
    </message>
    <message id="writingCorrectionReadyTapHint">
        <source>Tippen Sie, um die vollständige Korrektur anzuzeigen.</source>
        <translation>Tippen Sie, um die vollständige Korrektur anzuzeigen.</translation>
    </message>
    <message id="writingCorrectionReadyMessage">
        <source>Punktzahl: %1 %
Tippen Sie, um die vollständige Korrektur anzuzeigen.</source>
        <translation>Punktzahl: %1 %
Tippen Sie, um die vollständige Korrektur anzuzeigen.</translation>
    </message>
    <message id="writingPrepTitle">
        <source>Vorbereitung</source>
        <translation>Vorbereitung</translation>
    </message>
    <message id="writingPrepContinue">
        <source>Weiter</source>
        <translation>Weiter</translation>
    </message>
    <message id="writingPrepNetworkError">
        <source>Netzwerkfehler</source>
        <translation>Netzwerkfehler</translation>
    </message>
    <message id="writingPrepPlannedOrder">
        <source>Leitpunkte — geplante Reihenfolge</source>
        <translation>Leitpunkte — geplante Reihenfolge</translation>
    </message>
    <message id="writingPrepChecklist">
        <source>Checkliste</source>
        <translation>Checkliste</translation>
    </message>
    <message id="grammarQcmLockedNotice">
        <source>Schließe die vorherige Stufe ab, um diese freizuschalten.</source>
        <translation>Schließe die vorherige Stufe ab, um diese freizuschalten.</translation>
    </message>
    <message id="grammarQcmRemarkRetry">
        <source>Lies die Lektion noch einmal und versuche es erneut.</source>
        <translation>Lies die Lektion noch einmal und versuche es erneut.</translation>
    </message>
    <message id="grammarQcmRemarkWell">
        <source>Gut gemacht — bis morgen.</source>
        <translation>Gut gemacht — bis morgen.</translation>
    </message>
    <message id="grammarQcmLevelTitle">
        <source>Stufe %1</source>
        <translation>Stufe %1</translation>
    </message>
    <message id="grammarQcmLevelEasy">
        <source>Grundlagen · kurze Karten</source>
        <translation>Grundlagen · kurze Karten</translation>
    </message>
    <message id="grammarQcmLevelMedium">
        <source>Mittel · mehr Fallen</source>
        <translation>Mittel · mehr Fallen</translation>
    </message>
    <message id="grammarQcmLevelHard">
        <source>Fortgeschritten · höheres Tempo</source>
        <translation>Fortgeschritten · höheres Tempo</translation>
    </message>
    <message id="grammarQcmOpenConfig">
        <source>Konfiguration öffnen</source>
        <translation>Konfiguration öffnen</translation>
    </message>
    <message id="grammarQcmOverline">
        <source>Grammatik QCM</source>
        <translation>Grammatik QCM</translation>
    </message>
    <message id="grammarQcmPickLevel">
        <source>Stufe wählen</source>
        <translation>Stufe wählen</translation>
    </message>
    <message id="grammarQcmIntro">
        <source>Teste dein Niveau: starte mit der ersten Stufe und schalte die nächsten durch Fortschritt frei.</source>
        <translation>Teste dein Niveau: starte mit der ersten Stufe und schalte die nächsten durch Fortschritt frei.</translation>
    </message>
    <message id="grammarQcmProgress">
        <source>Fortschritt</source>
        <translation>Fortschritt</translation>
    </message>
    <message id="grammarQcmConfigNotFound">
        <source>In Entwicklung</source>
        <translation>In Entwicklung</translation>
    </message>
    <message id="grammarQcmConfigErrorTitle">
        <source>Netzwerkfehler</source>
        <translation>Netzwerkfehler</translation>
    </message>
    <message id="grammarQcmConfigRetry">
        <source>Wiederholen</source>
        <translation>Wiederholen</translation>
    </message>
    <message id="grammarQcmConfigTitle">
        <source>Konfiguration</source>
        <translation>Konfiguration</translation>
    </message>
    <message id="grammarQcmConfigPractice">
        <source>Training</source>
        <translation>Training</translation>
    </message>
    <message id="grammarQcmConfigExam">
        <source>Prüfung</source>
        <translation>Prüfung</translation>
    </message>
    <message id="grammarQcmConfigPracticeHint">
        <source>MCQ-Karten ohne Timer. Ihr Ergebnis erscheint in der Historie dieses Teils.</source>
        <translation>MCQ-Karten ohne Timer. Ihr Ergebnis erscheint in der Historie dieses Teils.</translation>
    </message>
    <message id="grammarQcmConfigExamHint">
        <source>Timer aktiv — wie eine Mini-Prüfung.</source>
        <translation>Timer aktiv — wie eine Mini-Prüfung.</translation>
    </message>
    <message id="grammarQcmConfigHistory">
        <source>Verlauf</source>
        <translation>Verlauf</translation>
    </message>
    <message id="grammarQcmConfigNoAttempts">
        <source>Noch keine Versuche</source>
        <translation>Noch keine Versuche</translation>
    </message>
    <message id="grammarQcmConfigNoAttemptsHint">
        <source>Starten Sie Ihren ersten Kartensatz!</source>
        <translation>Starten Sie Ihren ersten Kartensatz!</translation>
    </message>
    <message id="grammarQcmConfigStart">
        <source>Starten</source>
        <translation>Starten</translation>
    </message>
    <message id="grammarQcmConfigDuration">
        <source>Dauer</source>
        <translation>Dauer</translation>
    </message>
    <message id="grammarQcmResume">
        <source>Weiter bei Karte %1 / %2</source>
        <translation>Weiter bei Karte %1 / %2</translation>
    </message>
    <message id="grammarQcmCardOf">
        <source> · Karte %1 von %2</source>
        <translation> · Karte %1 von %2</translation>
    </message>
    <message id="grammarQcmPoints">
        <source>Punkte %1</source>
        <translation>Punkte %1</translation>
    </message>
    <message id="grammarQcmCheck">
        <source>Prüfen</source>
        <translation>Prüfen</translation>
    </message>
    <message id="grammarQcmFinish">
        <source>Beenden</source>
        <translation>Beenden</translation>
    </message>
    <message id="grammarQcmNextCard">
        <source>Nächste Karte</source>
        <translation>Nächste Karte</translation>
    </message>
    <message id="grammarQcmClozeLabel">
        <source>Lücke ausfüllen</source>
        <translation>Lücke ausfüllen</translation>
    </message>
    <message id="grammarQcmClozeHint">
        <source>Deine Antwort</source>
        <translation>Deine Antwort</translation>
    </message>
    <message id="grammarQcmMcqLabel">
        <source>Wählen Sie die richtige Form</source>
        <translation>Wählen Sie die richtige Form</translation>
    </message>
    <message id="grammarQcmVerdictRight">
        <source>Richtig!</source>
        <translation>Richtig!</translation>
    </message>
    <message id="grammarQcmVerdictWrong">
        <source>Nicht ganz</source>
        <translation>Nicht ganz</translation>
    </message>
    <message id="grammarQcmCorrectAnswer">
        <source>Richtige Antwort:</source>
        <translation>Richtige Antwort:</translation>
    </message>
    <message id="grammarResultYourAnswer">
        <source>Deine Antwort: %1</source>
        <translation>Deine Antwort: %1</translation>
    </message>
    <message id="grammarResultUnavailable">
        <source>Die detaillierte Korrektur ist für diesen Versuch nicht verfügbar (zu alt). Wiederholen Sie die Übung, um sie zu speichern.</source>
        <translation>Die detaillierte Korrektur ist für diesen Versuch nicht verfügbar (zu alt). Wiederholen Sie die Übung, um sie zu speichern.</translation>
    </message>
    <message id="grammarResultRetry">
        <source>Wiederholen</source>
        <translation>Wiederholen</translation>
    </message>
    <message id="vocabHeroOverline">
        <source>Wörter der Woche</source>
        <translation>Wörter der Woche</translation>
    </message>
    <message id="vocabHeroTitle">
        <source>Modelltest %1</source>
        <translation>Modelltest %1</translation>
    </message>
    <message id="vocabCountKnown">
        <source>Gekonnt</source>
        <translation>Gekonnt</translation>
    </message>
    <message id="vocabCountLearning">
        <source>Üben</source>
        <translation>Üben</translation>
    </message>
    <message id="vocabCountNew">
        <source>Neu</source>
        <translation>Neu</translation>
    </message>
    <message id="vocabHeroDeck">
        <source>Wörter-Stapel</source>
        <translation>Wörter-Stapel</translation>
    </message>
    <message id="vocabHeroQuiz">
        <source>Multiple-Choice-Quiz</source>
        <translation>Multiple-Choice-Quiz</translation>
    </message>
    <message id="vocabSearchHint">
        <source>Wort suchen</source>
        <translation>Wort suchen</translation>
    </message>
    <message id="vocabEmptyGroup">
        <source>Noch keine Wörter in dieser Gruppe</source>
        <translation>Noch keine Wörter in dieser Gruppe</translation>
    </message>
    <message id="vocabNoSearchResult">
        <source>Kein Wort gefunden</source>
        <translation>Kein Wort gefunden</translation>
    </message>
    <message id="vocabQuizNotEnoughWords">
        <source>Noch nicht genug Wörter für ein Quiz</source>
        <translation>Noch nicht genug Wörter für ein Quiz</translation>
    </message>
    <message id="vocabQuizRound">
        <source>Runde %1</source>
        <translation>Runde %1</translation>
    </message>
    <message id="vocabQuizStreak">
        <source>%1 in Folge</source>
        <translation>%1 in Folge</translation>
    </message>
    <message id="vocabQuizCorrect">
        <source>Richtig!</source>
        <translation>Richtig!</translation>
    </message>
    <message id="vocabQuizNotQuite">
        <source>Nicht ganz</source>
        <translation>Nicht ganz</translation>
    </message>
    <message id="vocabQuizAnswerWas">
        <source>Antwort: %1</source>
        <translation>Antwort: %1</translation>
    </message>
    <message id="vocabQuizNext">
        <source>Weiter</source>
        <translation>Weiter</translation>
    </message>
    <message id="vocabQuizSeeResults">
        <source>Ergebnis ansehen</source>
        <translation>Ergebnis ansehen</translation>
    </message>
    <message id="vocabQuizRemarkRetry">
        <source>Wiederhole die verpassten Wörter und versuche es erneut.</source>
        <translation>Wiederhole die verpassten Wörter und versuche es erneut.</translation>
    </message>
    <message id="vocabQuizRemarkGreat">
        <source>Starke Runde – weiter so!</source>
        <translation>Starke Runde – weiter so!</translation>
    </message>
    <message id="vocabQuizNewQuestions">
        <source>10 neue Fragen</source>
        <translation>10 neue Fragen</translation>
    </message>
    <message id="vocabDeckTitle">
        <source>Wörter-Stapel</source>
        <translation>Wörter-Stapel</translation>
    </message>
    <message id="vocabDeckEmpty">
        <source>Hier gibt es noch nichts zu wischen</source>
        <translation>Hier gibt es noch nichts zu wischen</translation>
    </message>
    <message id="vocabDeckCounts">
        <source>Gekonnt %1 · Üben %2</source>
        <translation>Gekonnt %1 · Üben %2</translation>
    </message>
    <message id="vocabDeckFrontHint">
        <source>Tippe auf die Karte für die Bedeutung</source>
        <translation>Tippe auf die Karte für die Bedeutung</translation>
    </message>
    <message id="vocabDeckStampKnown">
        <source>GEKONNT</source>
        <translation>GEKONNT</translation>
    </message>
    <message id="vocabDeckStampLearning">
        <source>ÜBEN</source>
        <translation>ÜBEN</translation>
    </message>
    <message id="vocabDeckDoneTitle">
        <source>Stapel geschafft!</source>
        <translation>Stapel geschafft!</translation>
    </message>
    <message id="vocabDeckDoneSummary">
        <source>%1 gekonnt · %2 zum Üben</source>
        <translation>%1 gekonnt · %2 zum Üben</translation>
    </message>
    <message id="vocabDeckRestart">
        <source>Nochmal</source>
        <translation>Nochmal</translation>
    </message>
    <message id="vocabDeckLeave">
        <source>Zurück zu den Wörtern</source>
        <translation>Zurück zu den Wörtern</translation>
    </message>
    <message id="writingResultHeading">
        <source>Ihr Ergebnis</source>
        <translation>Ihr Ergebnis</translation>
    </message>
    <message id="writingResultFactPointsCovered">
        <source>Bearbeitete Punkte</source>
        <translation>Bearbeitete Punkte</translation>
    </message>
    <message id="writingResultCorrectedText">
        <source>Korrigierter Text</source>
        <translation>Korrigierter Text</translation>
    </message>
    <message id="writingResultCopyCorrectedText">
        <source>Korrigierten Text kopieren</source>
        <translation>Korrigierten Text kopieren</translation>
    </message>
    <message id="writingResultCopied">
        <source>In die Zwischenablage kopiert</source>
        <translation>In die Zwischenablage kopiert</translation>
    </message>
    <message id="writingResultTrackChanges">
        <source>Änderungsverfolgung</source>
        <translation>Änderungsverfolgung</translation>
    </message>
    <message id="writingResultDetailUnavailable">
        <source>Die detaillierte Korrektur konnte nicht geladen werden. Punktzahl und Feedback sind weiterhin verfügbar.</source>
        <translation>Die detaillierte Korrektur konnte nicht geladen werden. Punktzahl und Feedback sind weiterhin verfügbar.</translation>
    </message>
    <message id="writingResultErrorsInDetail">
        <source>Fehler im Detail</source>
        <translation>Fehler im Detail</translation>
    </message>
    <message id="writingCorrectionUnavailable">
        <source>Korrekturdetails sind für diesen Versuch nicht verfügbar.</source>
        <translation>Korrekturdetails sind für diesen Versuch nicht verfügbar.</translation>
    </message>
    <message id="writingHubTitle">
        <source>Schreiben</source>
        <translation>Schreiben</translation>
    </message>
    <message id="writingHubEyebrow">
        <source>Modul · Schreiben</source>
        <translation>Modul · Schreiben</translation>
    </message>
    <message id="writingHubDescription">
        <source>Wählen Sie einen Teil und schreiben Sie nach der Aufgabe. Korrektur nach dem Absenden.</source>
        <translation>Wählen Sie einen Teil und schreiben Sie nach der Aufgabe. Korrektur nach dem Absenden.</translation>
    </message>
    <message id="writingHubProgress">
        <source>Fortschritt</source>
        <translation>Fortschritt</translation>
    </message>
    <message id="writingHubExerciseType">
        <source>Übungstyp</source>
        <translation>Übungstyp</translation>
    </message>
    <message id="writingConfigNotFound">
        <source>In Entwicklung</source>
        <translation>In Entwicklung</translation>
    </message>
    <message id="writingConfigNetworkError">
        <source>Netzwerkfehler</source>
        <translation>Netzwerkfehler</translation>
    </message>
    <message id="writingConfigRetry">
        <source>Wiederholen</source>
        <translation>Wiederholen</translation>
    </message>
    <message id="writingConfigTitle">
        <source>Einstellung</source>
        <translation>Einstellung</translation>
    </message>
    <message id="writingConfigTraining">
        <source>Training</source>
        <translation>Training</translation>
    </message>
    <message id="writingConfigTimed">
        <source>Zeitgesteuert</source>
        <translation>Zeitgesteuert</translation>
    </message>
    <message id="writingConfigTrainingHint">
        <source>Nehmen Sie sich Zeit zum Üben.</source>
        <translation>Nehmen Sie sich Zeit zum Üben.</translation>
    </message>
    <message id="writingConfigTimedHint">
        <source>Der Timer wird wie in der Prüfung aktiviert.</source>
        <translation>Der Timer wird wie in der Prüfung aktiviert.</translation>
    </message>
    <message id="writingConfigHistory">
        <source>Verlauf</source>
        <translation>Verlauf</translation>
    </message>
    <message id="writingConfigNoAttempts">
        <source>Keine Versuche aufgezeichnet</source>
        <translation>Keine Versuche aufgezeichnet</translation>
    </message>
    <message id="writingConfigFirstExercise">
        <source>Starten Sie Ihre erste Übung!</source>
        <translation>Starten Sie Ihre erste Übung!</translation>
    </message>
    <message id="writingConfigStart">
        <source>Übung starten</source>
        <translation>Übung starten</translation>
    </message>
    <message id="writingConfigView">
        <source>Übung ansehen</source>
        <translation>Übung ansehen</translation>
    </message>
    <message id="writingConfigDuration">
        <source>Dauer</source>
        <translation>Dauer</translation>
    </message>
    <message id="sivraDailyLimit">
        <source>Sie haben Ihre 2 Sivra-Sitzungen für heute verbraucht.</source>
        <translation>Sie haben Ihre 2 Sivra-Sitzungen für heute verbraucht.</translation>
    </message>
    <message id="sivraBusyToday">
        <source>Sivra ist heute stark nachgefragt. Versuchen Sie es morgen erneut.</source>
        <translation>Sivra ist heute stark nachgefragt. Versuchen Sie es morgen erneut.</translation>
    </message>
    <message id="sivraBusyNow">
        <source>Sivra spricht gerade mit jemand anderem. Versuchen Sie es in wenigen Minuten erneut.</source>
        <translation>Sivra spricht gerade mit jemand anderem. Versuchen Sie es in wenigen Minuten erneut.</translation>
    </message>
    <message id="sivraRequiresAccount">
        <source>Melden Sie sich mit einem Schülerkonto an, um Sivra-Sitzungen zu nutzen.</source>
        <translation>Melden Sie sich mit einem Schülerkonto an, um Sivra-Sitzungen zu nutzen.</translation>
    </message>
    <message id="speakingSivraLiveWebOnly">
        <source>Sivra-Live-Audio ist vorerst in der Web-App verfügbar. Nutzen Sie den Browser oder Teile / einen Partner.</source>
        <translation>Sivra-Live-Audio ist vorerst in der Web-App verfügbar. Nutzen Sie den Browser oder Teile / einen Partner.</translation>
    </message>
    <message id="speakingSivraLiveBridgeMissing">
        <source>Die Live-Audio-Brücke konnte nicht geladen werden. Seite neu laden und erneut versuchen.</source>
        <translation>Die Live-Audio-Brücke konnte nicht geladen werden. Seite neu laden und erneut versuchen.</translation>
    </message>
    <message id="speakingSivraNoConnection">
        <source>Keine Verbindung. Prüfen Sie das Netzwerk und versuchen Sie es erneut.</source>
        <translation>Keine Verbindung. Prüfen Sie das Netzwerk und versuchen Sie es erneut.</translation>
    </message>
    <message id="speakingLiveRequestFailed">
        <source>Sivra-Sitzung konnte nicht gestartet werden. Bitte erneut versuchen.</source>
        <translation>Sivra-Sitzung konnte nicht gestartet werden. Bitte erneut versuchen.</translation>
    </message>
    <message id="speakingLiveTokenInvalidResponse">
        <source>Sivra-Sitzung konnte nicht gestartet werden. Bitte erneut versuchen.</source>
        <translation>Sivra-Sitzung konnte nicht gestartet werden. Bitte erneut versuchen.</translation>
    </message>
    <message id="speakingPushToTalkIdleLabel">
        <source>Tippen zum Sprechen</source>
        <translation>Tippen zum Sprechen</translation>
    </message>
    <message id="speakingPushToTalkRecordingLabel">
        <source>Aufnahme…</source>
        <translation>Aufnahme…</translation>
    </message>
    <message id="speakingPushToTalkProcessingLabel">
        <source>Wird gesendet…</source>
        <translation>Wird gesendet…</translation>
    </message>
    <message id="speakingSivraEyebrow">
        <source>Sprechen · Sivra</source>
        <translation>Sprechen · Sivra</translation>
    </message>
    <message id="speakingSivraExaminerTitle">
        <source>Sivra, KI-Prüferin</source>
        <translation>Sivra, KI-Prüferin</translation>
    </message>
    <message id="speakingSivraCameraDisabled">
        <source>Kamera deaktiviert</source>
        <translation>Kamera deaktiviert</translation>
    </message>
    <message id="speakingSivraListening">
        <source>Hört zu…</source>
        <translation>Hört zu…</translation>
    </message>
    <message id="speakingSivraThreadHintExaminer">
        <source>Sie sind verbunden. Sprechen Sie deutlich — Sivra antwortet live.</source>
        <translation>Sie sind verbunden. Sprechen Sie deutlich — Sivra antwortet live.</translation>
    </message>
    <message id="speakingSivraThreadHintLearner">
        <source>Sprechen Sie frei. Sivra führt das Gespräch live.</source>
        <translation>Sprechen Sie frei. Sivra führt das Gespräch live.</translation>
    </message>
    <message id="speakingCallBack">
        <source>Zurück</source>
        <translation>Zurück</translation>
    </message>
    <message id="speakingCallYou">
        <source>Sie</source>
        <translation>Sie</translation>
    </message>
    <message id="speakingCallMuteMic">
        <source>Mikrofon stummschalten</source>
        <translation>Mikrofon stummschalten</translation>
    </message>
    <message id="speakingCallUnmuteMic">
        <source>Mikrofon aktivieren</source>
        <translation>Mikrofon aktivieren</translation>
    </message>
    <message id="speakingCallVideoOff">
        <source>Video ausschalten</source>
        <translation>Video ausschalten</translation>
    </message>
    <message id="speakingCallVideoOn">
        <source>Video einschalten</source>
        <translation>Video einschalten</translation>
    </message>
    <message id="speakingSttSandboxTitle">
        <source>Mikro- und Stimmtest</source>
        <translation>Mikro- und Stimmtest</translation>
    </message>
    <message id="speakingSttSandboxInstructions">
        <source>Tippen Sie zweimal auf das Mikro: sprechen, dann stoppen. Prüfen Sie die Transkription unten.</source>
        <translation>Tippen Sie zweimal auf das Mikro: sprechen, dann stoppen. Prüfen Sie die Transkription unten.</translation>
    </message>
    <message id="speakingSttSandboxUnavailable">
        <source>Spracherkennung auf diesem Gerät nicht verfügbar. Nutzen Sie ein Telefon oder erlauben Sie das Mikro.</source>
        <translation>Spracherkennung auf diesem Gerät nicht verfügbar. Nutzen Sie ein Telefon oder erlauben Sie das Mikro.</translation>
    </message>
    <message id="speakingSttSandboxGermanDetected">
        <source>STT: Deutsch (de_DE) auf dem Gerät erkannt</source>
        <translation>STT: Deutsch (de_DE) auf dem Gerät erkannt</translation>
    </message>
    <message id="speakingSttSandboxNoGermanVoice">
        <source>TTS: keine deutsche Stimme — DE-Stimme in den Systemeinstellungen installieren</source>
        <translation>TTS: keine deutsche Stimme — DE-Stimme in den Systemeinstellungen installieren</translation>
    </message>
    <message id="speakingSttSandboxTestVoice">
        <source>Prüferstimme testen (TTS)</source>
        <translation>Prüferstimme testen (TTS)</translation>
    </message>
    <message id="speakingSttSandboxLastTranscription">
        <source>Letzte Transkription</source>
        <translation>Letzte Transkription</translation>
    </message>
    <message id="speakingSttSandboxNothingYet">
        <source>Noch keine Transkription. Nutzen Sie das Mikro oben.</source>
        <translation>Noch keine Transkription. Nutzen Sie das Mikro oben.</translation>
    </message>
    <message id="speakingSttSandboxNoSpeech">
        <source>Keine Sprache erkannt. Bitte erneut versuchen.</source>
        <translation>Keine Sprache erkannt. Bitte erneut versuchen.</translation>
    </message>
    <message id="speakingSttSandboxGermanMissing">
        <source>STT: Paket de_DE fehlt (%1 Sprachen gelistet). Deutsch in den Systemeinstellungen installieren.</source>
        <translation>STT: Paket de_DE fehlt (%1 Sprachen gelistet). Deutsch in den Systemeinstellungen installieren.</translation>
    </message>
    <message id="speakingSttSandboxVoiceLine">
        <source>TTS: %1 (%2)</source>
        <translation>TTS: %1 (%2)</translation>
    </message>
    <message id="speakingHubTitle">
        <source>Sprechen</source>
        <translation>Sprechen</translation>
    </message>
    <message id="speakingHubEyebrow">
        <source>Modul · Sprechen</source>
        <translation>Modul · Sprechen</translation>
    </message>
    <message id="speakingHubDescription">
        <source>Wählen Sie einen Teil zum Sprechenüben. Vorbereitung, Sprechen, dann Ihre Bewertung.</source>
        <translation>Wählen Sie einen Teil zum Sprechenüben. Vorbereitung, Sprechen, dann Ihre Bewertung.</translation>
    </message>
    <message id="speakingHubProgress">
        <source>Fortschritt</source>
        <translation>Fortschritt</translation>
    </message>
    <message id="speakingHubExerciseType">
        <source>Übungstyp</source>
        <translation>Übungstyp</translation>
    </message>
    <message id="speakingConfigNotFound">
        <source>In Entwicklung</source>
        <translation>In Entwicklung</translation>
    </message>
    <message id="speakingConfigNetworkError">
        <source>Netzwerkfehler</source>
        <translation>Netzwerkfehler</translation>
    </message>
    <message id="speakingConfigRetry">
        <source>Wiederholen</source>
        <translation>Wiederholen</translation>
    </message>
    <message id="speakingConfigTitle">
        <source>Einstellung</source>
        <translation>Einstellung</translation>
    </message>
    <message id="speakingConfigTraining">
        <source>Training</source>
        <translation>Training</translation>
    </message>
    <message id="speakingConfigTimed">
        <source>Zeitgesteuert</source>
        <translation>Zeitgesteuert</translation>
    </message>
    <message id="speakingConfigTrainingHint">
        <source>Nehmen Sie sich Zeit. Ideal zum Lernen, Üben und Wiederholen ohne Stress.</source>
        <translation>Nehmen Sie sich Zeit. Ideal zum Lernen, Üben und Wiederholen ohne Stress.</translation>
    </message>
    <message id="speakingConfigTimedHint">
        <source>Der Timer wird aktiviert. Sie müssen die vorgegebene Zeit wie in der offiziellen Prüfung einhalten.</source>
        <translation>Der Timer wird aktiviert. Sie müssen die vorgegebene Zeit wie in der offiziellen Prüfung einhalten.</translation>
    </message>
    <message id="speakingConfigHistory">
        <source>Verlauf</source>
        <translation>Verlauf</translation>
    </message>
    <message id="speakingConfigNoAttempts">
        <source>Keine Versuche aufgezeichnet</source>
        <translation>Keine Versuche aufgezeichnet</translation>
    </message>
    <message id="speakingConfigFirstExercise">
        <source>Starten Sie Ihre erste Übung!</source>
        <translation>Starten Sie Ihre erste Übung!</translation>
    </message>
    <message id="speakingConfigStart">
        <source>Übung starten</source>
        <translation>Übung starten</translation>
    </message>
    <message id="speakingConfigView">
        <source>Übung ansehen</source>
        <translation>Übung ansehen</translation>
    </message>
    <message id="speakingConfigDuration">
        <source>Dauer</source>
        <translation>Dauer</translation>
    </message>
    <message id="speakingEvaluationReadyTitle">
        <source>Bewertung verfügbar</source>
        <translation>Bewertung verfügbar</translation>
    </message>
    <message id="speakingEvaluationReadyMessage">
        <source>Gesamtpunktzahl: %1%
Tippen, um das vollständige Ergebnis zu sehen.</source>
        <translation>Gesamtpunktzahl: %1%
Tippen, um das vollständige Ergebnis zu sehen.</translation>
    </message>
    <message id="speakingEvaluationDetailTitle">
        <source>Bewertung im Detail</source>
        <translation>Bewertung im Detail</translation>
    </message>
    <message id="speakingEvaluationUnavailable">
        <source>Bewertungsergebnis nicht verfügbar. Starten Sie eine neue Übung.</source>
        <translation>Bewertungsergebnis nicht verfügbar. Starten Sie eine neue Übung.</translation>
    </message>
    <message id="speakingExerciseNetworkError">
        <source>Netzwerkfehler</source>
        <translation>Netzwerkfehler</translation>
    </message>
    <message id="speakingExerciseUnderDevelopment">
        <source>In Entwicklung</source>
        <translation>In Entwicklung</translation>
    </message>
    <message id="speakingExerciseTrainingLabel">
        <source>Training</source>
        <translation>Training</translation>
    </message>
    <message id="speakingExerciseFinish">
        <source>Beenden</source>
        <translation>Beenden</translation>
    </message>
    <message id="speakingExercisePointsToCover">
        <source>Punkte zu behandeln</source>
        <translation>Punkte zu behandeln</translation>
    </message>
    <message id="speakingExerciseKeywordsHint">
        <source>Nutzen Sie diese Zeit, um Stichwörter zu notieren.</source>
        <translation>Nutzen Sie diese Zeit, um Stichwörter zu notieren.</translation>
    </message>
    <message id="speakingExerciseTopicDisappears">
        <source>Das Thema verschwindet am Ende der Vorbereitungszeit.</source>
        <translation>Das Thema verschwindet am Ende der Vorbereitungszeit.</translation>
    </message>
    <message id="speakingExerciseReady">
        <source>Ich bin bereit</source>
        <translation>Ich bin bereit</translation>
    </message>
    <message id="speakingExerciseNothingToEvaluate">
        <source>Nichts zu bewerten. Sprechen oder tippen Sie Ihre Antwort, bevor Sie beenden.</source>
        <translation>Nichts zu bewerten. Sprechen oder tippen Sie Ihre Antwort, bevor Sie beenden.</translation>
    </message>
    <message id="speakingExerciseCameraUnavailable">
        <source>Die Berechtigung wurde verweigert oder die Kamera ist nicht verfügbar.</source>
        <translation>Die Berechtigung wurde verweigert oder die Kamera ist nicht verfügbar.</translation>
    </message>
    <message id="speakingExerciseCameraRequiredTitle">
        <source>Kamera erforderlich</source>
        <translation>Kamera erforderlich</translation>
    </message>
    <message id="speakingExerciseCameraRequiredBody">
        <source>Aktivieren Sie Ihre Kamera, um fortzufahren.</source>
        <translation>Aktivieren Sie Ihre Kamera, um fortzufahren.</translation>
    </message>
    <message id="speakingExerciseCameraCancel">
        <source>Abbrechen</source>
        <translation>Abbrechen</translation>
    </message>
    <message id="speakingExerciseActivateCamera">
        <source>Kamera aktivieren</source>
        <translation>Kamera aktivieren</translation>
    </message>
    <message id="speakingExerciseSivraStartFailed">
        <source>Sivra-Sitzung konnte nicht gestartet werden. Bitte erneut versuchen.</source>
        <translation>Sivra-Sitzung konnte nicht gestartet werden. Bitte erneut versuchen.</translation>
    </message>
    <message id="speakingExerciseSpeakAgain">
        <source>Erneut sprechen</source>
        <translation>Erneut sprechen</translation>
    </message>
    <message id="examDayCentreLabel">
        <source>Zentrum · vesk B1</source>
        <translation>Zentrum · vesk B1</translation>
    </message>
    <message id="examDayTitle">
        <source>Prüfungen Ihres Zentrums</source>
        <translation>Prüfungen Ihres Zentrums</translation>
    </message>
    <message id="examDaySubtitle">
        <source>Probeprüfungen Ihres Zentrums unter echten Prüfungsbedingungen.</source>
        <translation>Probeprüfungen Ihres Zentrums unter echten Prüfungsbedingungen.</translation>
    </message>
    <message id="examDayEmptyTitle">
        <source>Keine Prüfung geplant</source>
        <translation>Keine Prüfung geplant</translation>
    </message>
    <message id="examDayEmptyHint">
        <source>Sobald Ihr Zentrum Sie zu einer Prüfung anmeldet, erscheint sie hier.</source>
        <translation>Sobald Ihr Zentrum Sie zu einer Prüfung anmeldet, erscheint sie hier.</translation>
    </message>
    <message id="examDayOpensOn">
        <source>Öffnet am %1</source>
        <translation>Öffnet am %1</translation>
    </message>
    <message id="examDayOpenUntil">
        <source>Geöffnet bis %1</source>
        <translation>Geöffnet bis %1</translation>
    </message>
    <message id="examDaySubmittedPill">
        <source>Abgegeben</source>
        <translation>Abgegeben</translation>
    </message>
    <message id="examDayViewResult">
        <source>Ergebnis ansehen</source>
        <translation>Ergebnis ansehen</translation>
    </message>
    <message id="examDayContinue">
        <source>Fortsetzen</source>
        <translation>Fortsetzen</translation>
    </message>
    <message id="examDayStart">
        <source>Prüfung starten</source>
        <translation>Prüfung starten</translation>
    </message>
    <message id="examDayRetry">
        <source>Wiederholen</source>
        <translation>Wiederholen</translation>
    </message>
    <message id="examDayNotificationsTooltip">
        <source>Benachrichtigungen</source>
        <translation>Benachrichtigungen</translation>
    </message>
    <message id="examDayNotificationsTitle">
        <source>Benachrichtigungen</source>
        <translation>Benachrichtigungen</translation>
    </message>
    <message id="examDayMarkAllRead">
        <source>Alle als gelesen markieren</source>
        <translation>Alle als gelesen markieren</translation>
    </message>
    <message id="examDayNoNotifications">
        <source>Keine Benachrichtigungen</source>
        <translation>Keine Benachrichtigungen</translation>
    </message>
    <message id="examDayNotificationPublished">
        <source>Neue Prüfung: %1</source>
        <translation>Neue Prüfung: %1</translation>
    </message>
    <message id="examDayNotificationResult">
        <source>Ihr Ergebnis ist verfügbar</source>
        <translation>Ihr Ergebnis ist verfügbar</translation>
    </message>
    <message id="examDayNotificationResultHint">
        <source>Öffnen Sie es für die Details.</source>
        <translation>Öffnen Sie es für die Details.</translation>
    </message>
    <message id="examDayNotificationOther">
        <source>Prüfungs-Update</source>
        <translation>Prüfungs-Update</translation>
    </message>
    <message id="examDayAttemptRules">
        <source>Die Blöcke werden der Reihe nach bearbeitet. Die Uhr eines Blocks startet mit dem Block und kann nicht angehalten werden.</source>
        <translation>Die Blöcke werden der Reihe nach bearbeitet. Die Uhr eines Blocks startet mit dem Block und kann nicht angehalten werden.</translation>
    </message>
    <message id="examDayBlockMinutes">
        <source>%1 Min.</source>
        <translation>%1 Min.</translation>
    </message>
    <message id="examDayTimeLeft">
        <source>Verbleibende Zeit %1</source>
        <translation>Verbleibende Zeit %1</translation>
    </message>
    <message id="examDayResumeBlock">
        <source>Fortsetzen</source>
        <translation>Fortsetzen</translation>
    </message>
    <message id="examDayStartBlock">
        <source>Block starten</source>
        <translation>Block starten</translation>
    </message>
    <message id="examDaySpeakingTitle">
        <source>Sprechen</source>
        <translation>Sprechen</translation>
    </message>
    <message id="examDaySpeakingLine">
        <source>Mündlicher Teil, an Ihren Prüfer übermittelt</source>
        <translation>Mündlicher Teil, an Ihren Prüfer übermittelt</translation>
    </message>
    <message id="examDaySpeakingManual">
        <source>Das Sprechen findet in Ihrem Zentrum mit einem Prüfer statt.</source>
        <translation>Das Sprechen findet in Ihrem Zentrum mit einem Prüfer statt.</translation>
    </message>
    <message id="examDaySpeakingIntro">
        <source>Ihr Prüfer stellt die Aufgabe. Sprechen Sie Deutsch: Ihre Worte werden als Text an Ihren Prüfer gesendet, der die Note vergibt. Jeder Teil kann nur einmal gesendet werden.</source>
        <translation>Ihr Prüfer stellt die Aufgabe. Sprechen Sie Deutsch: Ihre Worte werden als Text an Ihren Prüfer gesendet, der die Note vergibt. Jeder Teil kann nur einmal gesendet werden.</translation>
    </message>
    <message id="examDaySpeakingTeil">
        <source>Teil %1</source>
        <translation>Teil %1</translation>
    </message>
    <message id="examDaySpeakingSent">
        <source>Gesendet</source>
        <translation>Gesendet</translation>
    </message>
    <message id="examDaySpeakingStart">
        <source>Sprechen starten</source>
        <translation>Sprechen starten</translation>
    </message>
    <message id="examDaySpeakingStop">
        <source>Stoppen und prüfen</source>
        <translation>Stoppen und prüfen</translation>
    </message>
    <message id="examDaySpeakingListening">
        <source>Hört zu…</source>
        <translation>Hört zu…</translation>
    </message>
    <message id="examDaySpeakingTypedNote">
        <source>Mikrofon nicht verfügbar. Geben Sie ein, was Sie gesagt haben.</source>
        <translation>Mikrofon nicht verfügbar. Geben Sie ein, was Sie gesagt haben.</translation>
    </message>
    <message id="examDaySpeakingTypedHint">
        <source>Geben Sie ein, was Sie gesagt haben…</source>
        <translation>Geben Sie ein, was Sie gesagt haben…</translation>
    </message>
    <message id="examDaySpeakingSend">
        <source>Senden</source>
        <translation>Senden</translation>
    </message>
    <message id="examDaySpeakingNoSpeech">
        <source>Keine Sprache erkannt. Bitte erneut versuchen.</source>
        <translation>Keine Sprache erkannt. Bitte erneut versuchen.</translation>
    </message>
    <message id="examDaySpeakingReviewTitle">
        <source>Diesen Teil senden?</source>
        <translation>Diesen Teil senden?</translation>
    </message>
    <message id="examDaySpeakingReviewMessage">
        <source>Das ist Ihr einziger Versuch für diesen Teil. Er kann nicht erneut gesendet werden.</source>
        <translation>Das ist Ihr einziger Versuch für diesen Teil. Er kann nicht erneut gesendet werden.</translation>
    </message>
    <message id="examDaySpeakingSentNotice">
        <source>An Ihren Prüfer gesendet. Das ist nicht Ihre Note.</source>
        <translation>An Ihren Prüfer gesendet. Das ist nicht Ihre Note.</translation>
    </message>
    <message id="examDaySpeakingAlreadySent">
        <source>Dieser Teil wurde bereits gesendet.</source>
        <translation>Dieser Teil wurde bereits gesendet.</translation>
    </message>
    <message id="examDayStartBlockTitle">
        <source>Block starten?</source>
        <translation>Block starten?</translation>
    </message>
    <message id="examDayStartBlockMessage">
        <source>Die Uhr startet jetzt und kann nicht angehalten werden. Dauer: %1 Minuten.</source>
        <translation>Die Uhr startet jetzt und kann nicht angehalten werden. Dauer: %1 Minuten.</translation>
    </message>
    <message id="examDayCancel">
        <source>Abbrechen</source>
        <translation>Abbrechen</translation>
    </message>
    <message id="examDayTimeLow">
        <source>Weniger als 5 Minuten übrig</source>
        <translation>Weniger als 5 Minuten übrig</translation>
    </message>
    <message id="examDaySaved">
        <source>Gespeichert</source>
        <translation>Gespeichert</translation>
    </message>
    <message id="examDaySaving">
        <source>Speichern…</source>
        <translation>Speichern…</translation>
    </message>
    <message id="examDaySavedOnDevice">
        <source>Auf diesem Gerät gespeichert, wird bei Verbindung gesendet</source>
        <translation>Auf diesem Gerät gespeichert, wird bei Verbindung gesendet</translation>
    </message>
    <message id="examDayWords">
        <source>%1 Wörter</source>
        <translation>%1 Wörter</translation>
    </message>
    <message id="examDayAnswered">
        <source>%1 beantwortet</source>
        <translation>%1 beantwortet</translation>
    </message>
    <message id="examDaySubmitBlock">
        <source>Block abgeben</source>
        <translation>Block abgeben</translation>
    </message>
    <message id="examDaySubmitBlockTitle">
        <source>Block abgeben?</source>
        <translation>Block abgeben?</translation>
    </message>
    <message id="examDaySubmitBlockMessage">
        <source>Sie können danach nicht mehr zurückkehren.</source>
        <translation>Sie können danach nicht mehr zurückkehren.</translation>
    </message>
    <message id="examDayBlockSubmitted">
        <source>Block abgegeben</source>
        <translation>Block abgegeben</translation>
    </message>
    <message id="examDayTimeUp">
        <source>Die Zeit ist abgelaufen</source>
        <translation>Die Zeit ist abgelaufen</translation>
    </message>
    <message id="examDaySubmittedLate">
        <source>Dieser Block war bereits geschlossen. Die rechtzeitig gespeicherten Antworten wurden abgegeben.</source>
        <translation>Dieser Block war bereits geschlossen. Die rechtzeitig gespeicherten Antworten wurden abgegeben.</translation>
    </message>
    <message id="examDaySubmittedLateUnsent">
        <source>Dieser Block war bereits geschlossen. Die rechtzeitig gespeicherten Antworten wurden abgegeben; Antworten, die nur auf diesem Gerät gespeichert waren, konnten nicht rechtzeitig gesendet werden.</source>
        <translation>Dieser Block war bereits geschlossen. Die rechtzeitig gespeicherten Antworten wurden abgegeben; Antworten, die nur auf diesem Gerät gespeichert waren, konnten nicht rechtzeitig gesendet werden.</translation>
    </message>
    <message id="examDayKeptOnDeviceOnly">
        <source>Nur auf diesem Gerät gespeichert: der Block nimmt keine Antworten mehr an</source>
        <translation>Nur auf diesem Gerät gespeichert: der Block nimmt keine Antworten mehr an</translation>
    </message>
    <message id="examDayAnswersClosed">
        <source>Die Zeit ist abgelaufen. Ihre Antworten können nicht mehr geändert werden.</source>
        <translation>Die Zeit ist abgelaufen. Ihre Antworten können nicht mehr geändert werden.</translation>
    </message>
    <message id="examDayResultsFollow">
        <source>Ihr Zentrum veröffentlicht die Ergebnisse. Sie werden benachrichtigt.</source>
        <translation>Ihr Zentrum veröffentlicht die Ergebnisse. Sie werden benachrichtigt.</translation>
    </message>
    <message id="examDayNoticeContinue">
        <source>Weiter</source>
        <translation>Weiter</translation>
    </message>
    <message id="examDayLesenTab">
        <source>Lesen · Teil %1</source>
        <translation>Lesen · Teil %1</translation>
    </message>
    <message id="examDaySprachbausteineTab">
        <source>Sprachbausteine · Teil %1</source>
        <translation>Sprachbausteine · Teil %1</translation>
    </message>
    <message id="examDaySourceTab">
        <source>Quelle</source>
        <translation>Quelle</translation>
    </message>
    <message id="examDayAnswersTab">
        <source>Antworten</source>
        <translation>Antworten</translation>
    </message>
    <message id="examDayPaperMissing">
        <source>Die Prüfungsunterlagen konnten nicht geladen werden.</source>
        <translation>Die Prüfungsunterlagen konnten nicht geladen werden.</translation>
    </message>
    <message id="examDayHoerenTab">
        <source>Hören · Teil %1</source>
        <translation>Hören · Teil %1</translation>
    </message>
    <message id="examDayHoerenQuestions">
        <source>Fragen</source>
        <translation>Fragen</translation>
    </message>
    <message id="examDayHoerenTrue">
        <source>Richtig (+)</source>
        <translation>Richtig (+)</translation>
    </message>
    <message id="examDayHoerenFalse">
        <source>Falsch (–)</source>
        <translation>Falsch (–)</translation>
    </message>
    <message id="examDayHoerenHint">
        <source>Die Aufnahme startet von selbst und wird nur einmal abgespielt, wie in der Prüfung.</source>
        <translation>Die Aufnahme startet von selbst und wird nur einmal abgespielt, wie in der Prüfung.</translation>
    </message>
    <message id="examDayHoerenNotYet">
        <source>Noch nicht abgespielt</source>
        <translation>Noch nicht abgespielt</translation>
    </message>
    <message id="examDayHoerenPlayed">
        <source>Abgespielt</source>
        <translation>Abgespielt</translation>
    </message>
    <message id="examDayHoerenStartsIn">
        <source>Teil %1 beginnt in %2 s</source>
        <translation>Teil %1 beginnt in %2 s</translation>
    </message>
    <message id="examDayHoerenRequesting">
        <source>Aufnahme wird geladen…</source>
        <translation>Aufnahme wird geladen…</translation>
    </message>
    <message id="examDayHoerenPlaying">
        <source>Wiedergabe läuft — keine Pause, keine Wiederholung</source>
        <translation>Wiedergabe läuft — keine Pause, keine Wiederholung</translation>
    </message>
    <message id="examDayHoerenBlocked">
        <source>Ihr Browser hat die automatische Wiedergabe blockiert. Zum Hören antippen.</source>
        <translation>Ihr Browser hat die automatische Wiedergabe blockiert. Zum Hören antippen.</translation>
    </message>
    <message id="examDayHoerenFailed">
        <source>Die Aufnahme konnte nicht geladen werden. Zum Wiederholen antippen.</source>
        <translation>Die Aufnahme konnte nicht geladen werden. Zum Wiederholen antippen.</translation>
    </message>
    <message id="examDaySchreibenHint">
        <source>Schreiben Sie Ihren Text hier…</source>
        <translation>Schreiben Sie Ihren Text hier…</translation>
    </message>
    <message id="examDaySchreibenTask">
        <source>Aufgabenstellung</source>
        <translation>Aufgabenstellung</translation>
    </message>
    <message id="examDaySchreibenText">
        <source>Ihr Text</source>
        <translation>Ihr Text</translation>
    </message>
    <message id="speakingPeerSessionEnded">
        <source>Die Sitzung wurde beendet.</source>
        <translation>Die Sitzung wurde beendet.</translation>
    </message>
    <message id="speakingPeerPartnerLeft">
        <source>Ihr Partner hat die Sitzung verlassen.</source>
        <translation>Ihr Partner hat die Sitzung verlassen.</translation>
    </message>
    <message id="speakingPeerHostReconnected">
        <source>Der Gastgeber ist zurück. Die Sitzung geht weiter.</source>
        <translation>Der Gastgeber ist zurück. Die Sitzung geht weiter.</translation>
    </message>
    <message id="speakingPeerServerShuttingDown">
        <source>Der Server wird heruntergefahren. Die Sitzung ist beendet.</source>
        <translation>Der Server wird heruntergefahren. Die Sitzung ist beendet.</translation>
    </message>
    <message id="speakingPeerSessionExpired">
        <source>Diese Sitzung ist abgelaufen.</source>
        <translation>Diese Sitzung ist abgelaufen.</translation>
    </message>
    <message id="speakingPeerAlreadyInRoom">
        <source>Sie sind bereits mit diesem Raum verbunden. Verbindung wird wiederhergestellt…</source>
        <translation>Sie sind bereits mit diesem Raum verbunden. Verbindung wird wiederhergestellt…</translation>
    </message>
    <message id="speakingPeerCallJoinFailed">
        <source>Der Raum konnte nicht betreten werden. Bitte versuchen Sie es erneut.</source>
        <translation>Der Raum konnte nicht betreten werden. Bitte versuchen Sie es erneut.</translation>
    </message>
    <message id="speakingPeerCallPartnerBack">
        <source>Ihr Partner ist zurück. Die Sitzung geht weiter.</source>
        <translation>Ihr Partner ist zurück. Die Sitzung geht weiter.</translation>
    </message>
    <message id="speakingPeerWaitingForPartnerReturn">
        <source>Warten auf die Rückkehr Ihres Partners…</source>
        <translation>Warten auf die Rückkehr Ihres Partners…</translation>
    </message>
    <message id="speakingPeerWaitingForHostReturn">
        <source>Warten auf die Rückkehr des Gastgebers…</source>
        <translation>Warten auf die Rückkehr des Gastgebers…</translation>
    </message>
    <message id="speakingPeerEstablishingConnection">
        <source>Verbindung wird hergestellt…</source>
        <translation>Verbindung wird hergestellt…</translation>
    </message>
    <message id="speakingPeerDemoModeLabel">
        <source>Demo-Modus</source>
        <translation>Demo-Modus</translation>
    </message>
    <message id="speakingPeerMockParticipantName">
        <source>Partner (Demo)</source>
        <translation>Partner (Demo)</translation>
    </message>
    <message id="speakingPeerAuthRequired">
        <source>Melden Sie sich an, um Live-Sprechen zu nutzen.</source>
        <translation>Melden Sie sich an, um Live-Sprechen zu nutzen.</translation>
    </message>
    <message id="speakingPeerHubEyebrow">
        <source>Modul · mündlich</source>
        <translation>Modul · mündlich</translation>
    </message>
    <message id="speakingPeerHubTitle">
        <source>Sprechen Live</source>
        <translation>Sprechen Live</translation>
    </message>
    <message id="speakingPeerHubSubtitle">
        <source>Üben Sie mündlich mit Sivra (KI) oder live mit einem Partner.</source>
        <translation>Üben Sie mündlich mit Sivra (KI) oder live mit einem Partner.</translation>
    </message>
    <message id="speakingPeerHubFooter">
        <source>Keine Aufnahme wird gespeichert. Üben Sie mit einem Partner oder mit Sivra — gleicher Live-Themenfluss.</source>
        <translation>Keine Aufnahme wird gespeichert. Üben Sie mit einem Partner oder mit Sivra — gleicher Live-Themenfluss.</translation>
    </message>
    <message id="speakingSivraTalkTitle">
        <source>Mit Sivra sprechen</source>
        <translation>Mit Sivra sprechen</translation>
    </message>
    <message id="speakingSivraStart">
        <source>Mit Sivra starten</source>
        <translation>Mit Sivra starten</translation>
    </message>
    <message id="speakingSivraHowToStart">
        <source>Wie möchtest du starten?</source>
        <translation>Wie möchtest du starten?</translation>
    </message>
    <message id="speakingSivraPracticeWithPartner">
        <source>Mit einer echten Person üben</source>
        <translation>Mit einer echten Person üben</translation>
    </message>
    <message id="speakingSivraLeave">
        <source>Beenden</source>
        <translation>Beenden</translation>
    </message>
    <message id="speakingSivraRetry">
        <source>Wiederholen</source>
        <translation>Wiederholen</translation>
    </message>
    <message id="speakingSivraSessionReady">
        <source>Sitzung bereit</source>
        <translation>Sitzung bereit</translation>
    </message>
    <message id="speakingSivraConnecting">
        <source>Verbindung…</source>
        <translation>Verbindung…</translation>
    </message>
    <message id="speakingSivraEndSession">
        <source>Sitzung beenden</source>
        <translation>Sitzung beenden</translation>
    </message>
    <message id="speakingSivraRandomTheme">
        <source>Zufälliges Thema</source>
        <translation>Zufälliges Thema</translation>
    </message>
    <message id="speakingSivraRandomThemeHint">
        <source>Sivra wählt ein Thema und startet sofort.</source>
        <translation>Sivra wählt ein Thema und startet sofort.</translation>
    </message>
    <message id="speakingSivraChooseTheme">
        <source>Thema wählen</source>
        <translation>Thema wählen</translation>
    </message>
    <message id="speakingSivraChooseThemeHint">
        <source>Durchstöbere den Katalog und wähle die Debatte.</source>
        <translation>Durchstöbere den Katalog und wähle die Debatte.</translation>
    </message>
    <message id="speakingSivraPickHint">
        <source>Wähle eine Themenkarte, dann starten.</source>
        <translation>Wähle eine Themenkarte, dann starten.</translation>
    </message>
    <message id="speakingSivraDrawingTopic">
        <source>Thema wird gezogen…</source>
        <translation>Thema wird gezogen…</translation>
    </message>
    <message id="speakingSivraSkip">
        <source>Überspringen</source>
        <translation>Überspringen</translation>
    </message>
    <message id="speakingPeerHubSivraDescription">
        <source>Eine KI-Prüferin rund um die Uhr. Sie fragt nach, korrigiert und bewertet.</source>
        <translation>Eine KI-Prüferin rund um die Uhr. Sie fragt nach, korrigiert und bewertet.</translation>
    </message>
    <message id="speakingPeerHubSivraBadge">
        <source>Verfügbar</source>
        <translation>Verfügbar</translation>
    </message>
    <message id="speakingPeerFindPartnerTitle">
        <source>Partner finden</source>
        <translation>Partner finden</translation>
    </message>
    <message id="speakingPeerSearchAgain">
        <source>Suche erneut starten</source>
        <translation>Suche erneut starten</translation>
    </message>
    <message id="speakingPeerLobbyFull">
        <source>Die Warteschlange ist voll. Bitte versuchen Sie es gleich erneut.</source>
        <translation>Die Warteschlange ist voll. Bitte versuchen Sie es gleich erneut.</translation>
    </message>
    <message id="speakingPeerLobbySearchExpired">
        <source>Kein Partner gefunden. Suche erneut starten.</source>
        <translation>Kein Partner gefunden. Suche erneut starten.</translation>
    </message>
    <message id="speakingPeerLobbyConnectionFailed">
        <source>Verbindung zum Sprechraum fehlgeschlagen. Netzwerk prüfen und erneut versuchen.</source>
        <translation>Verbindung zum Sprechraum fehlgeschlagen. Netzwerk prüfen und erneut versuchen.</translation>
    </message>
    <message id="speakingPeerHubFindPartnerDescription">
        <source>Geben Sie den erhaltenen Code ein, oder warten Sie auf einen zufälligen Partner.</source>
        <translation>Geben Sie den erhaltenen Code ein, oder warten Sie auf einen zufälligen Partner.</translation>
    </message>
    <message id="speakingPeerHubFindPartnerBadge">
        <source>Zufällig</source>
        <translation>Zufällig</translation>
    </message>
    <message id="speakingPeerHubCreateRoomTitle">
        <source>Raum erstellen</source>
        <translation>Raum erstellen</translation>
    </message>
    <message id="speakingPeerHubCreateRoomDescription">
        <source>Sie erhalten einen Code zum Teilen. Der Partner tritt bei und die Prüfung startet.</source>
        <translation>Sie erhalten einen Code zum Teilen. Der Partner tritt bei und die Prüfung startet.</translation>
    </message>
    <message id="speakingPeerHubCreateRoomBadge">
        <source>Sie laden ein</source>
        <translation>Sie laden ein</translation>
    </message>
    <message id="speakingPeerJoinTitle">
        <source>Raum beitreten</source>
        <translation>Raum beitreten</translation>
    </message>
    <message id="speakingPeerHubJoinRoomDescription">
        <source>Geben Sie den Code ein, den Sie erhalten haben, um dem Raum Ihres Partners beizutreten.</source>
        <translation>Geben Sie den Code ein, den Sie erhalten haben, um dem Raum Ihres Partners beizutreten.</translation>
    </message>
    <message id="speakingPeerHubJoinRoomBadge">
        <source>Per Code</source>
        <translation>Per Code</translation>
    </message>
    <message id="speakingPeerDisplayNameTitle">
        <source>Ihr Anzeigename</source>
        <translation>Ihr Anzeigename</translation>
    </message>
    <message id="speakingPeerDisplayNameMessage">
        <source>Geben Sie den Namen ein, den Ihr Partner während der Sitzung sieht.</source>
        <translation>Geben Sie den Namen ein, den Ihr Partner während der Sitzung sieht.</translation>
    </message>
    <message id="speakingPeerDisplayNameLabel">
        <source>Anzeigename</source>
        <translation>Anzeigename</translation>
    </message>
    <message id="speakingPeerDisplayNameHint">
        <source>z. B. Tilda Morsbach</source>
        <translation>z. B. Tilda Morsbach</translation>
    </message>
    <message id="speakingPeerContinue">
        <source>Weiter</source>
        <translation>Weiter</translation>
    </message>
    <message id="speakingPeerCallSwitchCamera">
        <source>Kamera wechseln</source>
        <translation>Kamera wechseln</translation>
    </message>
    <message id="speakingPeerCallReportPartner">
        <source>Partner melden</source>
        <translation>Partner melden</translation>
    </message>
    <message id="speakingPeerCallChangeTopic">
        <source>Thema wechseln</source>
        <translation>Thema wechseln</translation>
    </message>
    <message id="speakingPeerCallExpiryWarning">
        <source>Diese Sitzung läuft in weniger als 5 Minuten ab.</source>
        <translation>Diese Sitzung läuft in weniger als 5 Minuten ab.</translation>
    </message>
    <message id="speakingPeerCallHostDisconnected">
        <source>Der Gastgeber ist getrennt. Warten auf Wiederverbindung…</source>
        <translation>Der Gastgeber ist getrennt. Warten auf Wiederverbindung…</translation>
    </message>
    <message id="speakingPeerCallPartnerClosedTab">
        <source>Ihr Partner hat den Tab geschlossen. Warten auf die Rückkehr…</source>
        <translation>Ihr Partner hat den Tab geschlossen. Warten auf die Rückkehr…</translation>
    </message>
    <message id="speakingPeerCallMicrophoneUnavailable">
        <source>Kein Mikrofon verfügbar. Ihr Partner kann Sie nicht hören.</source>
        <translation>Kein Mikrofon verfügbar. Ihr Partner kann Sie nicht hören.</translation>
    </message>
    <message id="speakingPeerCallCameraUnavailable">
        <source>Keine Kamera verfügbar. Ihr Partner kann Sie nicht sehen.</source>
        <translation>Keine Kamera verfügbar. Ihr Partner kann Sie nicht sehen.</translation>
    </message>
    <message id="speakingPeerCallMediaFailed">
        <source>Ton und Bild der Verbindung sind fehlgeschlagen. Verlassen Sie die Sitzung und versuchen Sie es erneut.</source>
        <translation>Ton und Bild der Verbindung sind fehlgeschlagen. Verlassen Sie die Sitzung und versuchen Sie es erneut.</translation>
    </message>
    <message id="speakingPeerCallLiveTopic">
        <source>Live-Thema</source>
        <translation>Live-Thema</translation>
    </message>
    <message id="speakingPeerCallYouLabel">
        <source>Sie</source>
        <translation>Sie</translation>
    </message>
    <message id="speakingPeerCallTurnVideoOff">
        <source>Video ausschalten</source>
        <translation>Video ausschalten</translation>
    </message>
    <message id="speakingPeerCallTurnVideoOn">
        <source>Video einschalten</source>
        <translation>Video einschalten</translation>
    </message>
    <message id="speakingPeerCallMuteMicrophone">
        <source>Mikrofon stummschalten</source>
        <translation>Mikrofon stummschalten</translation>
    </message>
    <message id="speakingPeerCallUnmuteMicrophone">
        <source>Mikrofon aktivieren</source>
        <translation>Mikrofon aktivieren</translation>
    </message>
    <message id="speakingPeerCallUseEarpiece">
        <source>Ohrhörer verwenden</source>
        <translation>Ohrhörer verwenden</translation>
    </message>
    <message id="speakingPeerCallUseSpeaker">
        <source>Lautsprecher aktivieren</source>
        <translation>Lautsprecher aktivieren</translation>
    </message>
    <message id="speakingPeerCallLeaveSession">
        <source>Sitzung verlassen</source>
        <translation>Sitzung verlassen</translation>
    </message>
    <message id="speakingPeerCallDrawingTopic">
        <source>Thema wird gezogen…</source>
        <translation>Thema wird gezogen…</translation>
    </message>
    <message id="speakingPeerCallSkipReveal">
        <source>Überspringen</source>
        <translation>Überspringen</translation>
    </message>
    <message id="speakingPeerCallPartnerReported">
        <source>Partner gemeldet. Danke.</source>
        <translation>Partner gemeldet. Danke.</translation>
    </message>
    <message id="productTourStepProgress">
        <source>Schritt %1 von %2</source>
        <translation>Schritt %1 von %2</translation>
    </message>
    <message id="productTourSkip">
        <source>Überspringen</source>
        <translation>Überspringen</translation>
    </message>
    <message id="productTourNext">
        <source>Weiter</source>
        <translation>Weiter</translation>
    </message>
    <message id="productTourGotIt">
        <source>Verstanden</source>
        <translation>Verstanden</translation>
    </message>
    <message id="productTourHomeObjectiveTitle">
        <source>Dein Tagesziel</source>
        <translation>Dein Tagesziel</translation>
    </message>
    <message id="productTourHomeObjectiveDescription">
        <source>Verfolge hier täglich deinen Fortschritt. Je mehr du übst, desto näher kommst du dem Bestehen deiner Prüfung.</source>
        <translation>Verfolge hier täglich deinen Fortschritt. Je mehr du übst, desto näher kommst du dem Bestehen deiner Prüfung.</translation>
    </message>
    <message id="productTourHomeModulesTitle">
        <source>Deine Prüfungsmodule</source>
        <translation>Deine Prüfungsmodule</translation>
    </message>
    <message id="productTourHomeModulesDescription">
        <source>Jede Karte ist ein Teil der Prüfung: Hören, Lesen, Schreiben und Grammatik im Kontext. Tippe auf ein Modul, um es zu üben. Schauen wir uns an, wie sie funktionieren.</source>
        <translation>Jede Karte ist ein Teil der Prüfung: Hören, Lesen, Schreiben und Grammatik im Kontext. Tippe auf ein Modul, um es zu üben. Schauen wir uns an, wie sie funktionieren.</translation>
    </message>
    <message id="productTourHorenIntroTitle">
        <source>Das Modul Hören</source>
        <translation>Das Modul Hören</translation>
    </message>
    <message id="productTourHorenIntroDescription">
        <source>Beim Hören trainierst du gesprochenes Deutsch: Dialoge, Durchsagen und Nachrichten. Das ist der Hörteil der Prüfung.</source>
        <translation>Beim Hören trainierst du gesprochenes Deutsch: Dialoge, Durchsagen und Nachrichten. Das ist der Hörteil der Prüfung.</translation>
    </message>
    <message id="productTourHorenTypeTitle">
        <source>Wähle einen Übungstyp</source>
        <translation>Wähle einen Übungstyp</translation>
    </message>
    <message id="productTourHorenTypeDescription">
        <source>Jeder Typ entspricht einem Teil der Hörprüfung. Wähle einen, um zu sehen, wie eine Sitzung vorbereitet wird.</source>
        <translation>Jeder Typ entspricht einem Teil der Hörprüfung. Wähle einen, um zu sehen, wie eine Sitzung vorbereitet wird.</translation>
    </message>
    <message id="productTourHorenConfigTitle">
        <source>Bereite deine Sitzung vor</source>
        <translation>Bereite deine Sitzung vor</translation>
    </message>
    <message id="productTourHorenConfigDescription">
        <source>Wähle Übungs- oder Zeitmodus und sieh dir deinen Verlauf an. Starte dann die Übung.</source>
        <translation>Wähle Übungs- oder Zeitmodus und sieh dir deinen Verlauf an. Starte dann die Übung.</translation>
    </message>
    <message id="productTourHorenExerciseTitle">
        <source>Hören und prüfen</source>
        <translation>Hören und prüfen</translation>
    </message>
    <message id="productTourHorenExerciseDescription">
        <source>Höre die Audiodatei, beantworte die Fragen und prüfe deine Antworten mit dieser Schaltfläche. Während dieser Tour wird nichts gespeichert.</source>
        <translation>Höre die Audiodatei, beantworte die Fragen und prüfe deine Antworten mit dieser Schaltfläche. Während dieser Tour wird nichts gespeichert.</translation>
    </message>
    <message id="productTourLesenIntroTitle">
        <source>Das Modul Lesen</source>
        <translation>Das Modul Lesen</translation>
    </message>
    <message id="productTourLesenIntroDescription">
        <source>Lesen trainiert das Verstehen von geschriebenem Deutsch: E-Mails, Artikel und Anzeigen. Hier übst du den Leseteil der Prüfung.</source>
        <translation>Lesen trainiert das Verstehen von geschriebenem Deutsch: E-Mails, Artikel und Anzeigen. Hier übst du den Leseteil der Prüfung.</translation>
    </message>
    <message id="productTourLesenTypeTitle">
        <source>Wähle eine Übungsart</source>
        <translation>Wähle eine Übungsart</translation>
    </message>
    <message id="productTourLesenTypeDescription">
        <source>Jede Art entspricht einem Teil der Leseprüfung. Wähle eine aus, um zu sehen, wie eine Sitzung eingerichtet wird.</source>
        <translation>Jede Art entspricht einem Teil der Leseprüfung. Wähle eine aus, um zu sehen, wie eine Sitzung eingerichtet wird.</translation>
    </message>
    <message id="productTourLesenConfigTitle">
        <source>Richte deine Sitzung ein</source>
        <translation>Richte deine Sitzung ein</translation>
    </message>
    <message id="productTourLesenConfigDescription">
        <source>Wähle Übungs- oder Zeitmodus und sieh dir deinen Verlauf an. Starte dann die Übung.</source>
        <translation>Wähle Übungs- oder Zeitmodus und sieh dir deinen Verlauf an. Starte dann die Übung.</translation>
    </message>
    <message id="productTourLesenExerciseTitle">
        <source>Antworten und prüfen</source>
        <translation>Antworten und prüfen</translation>
    </message>
    <message id="productTourLesenExerciseDescription">
        <source>Lies die Texte, beantworte die Fragen und prüfe deine Antworten mit dieser Schaltfläche. Während dieser Tour wird nichts gespeichert.</source>
        <translation>Lies die Texte, beantworte die Fragen und prüfe deine Antworten mit dieser Schaltfläche. Während dieser Tour wird nichts gespeichert.</translation>
    </message>
    <message id="productTourSchreibenIntroTitle">
        <source>Das Modul Schreiben</source>
        <translation>Das Modul Schreiben</translation>
    </message>
    <message id="productTourSchreibenIntroDescription">
        <source>Beim Schreiben trainierst du deutsche Texte: E-Mails, Beiträge oder kurze Texte. Das ist der Schreibteil der Prüfung.</source>
        <translation>Beim Schreiben trainierst du deutsche Texte: E-Mails, Beiträge oder kurze Texte. Das ist der Schreibteil der Prüfung.</translation>
    </message>
    <message id="productTourSchreibenTypeTitle">
        <source>Wähle einen Übungstyp</source>
        <translation>Wähle einen Übungstyp</translation>
    </message>
    <message id="productTourSchreibenTypeDescription">
        <source>Jeder Typ entspricht einem Teil der Schreibprüfung. Wähle einen, um zu sehen, wie eine Sitzung vorbereitet wird.</source>
        <translation>Jeder Typ entspricht einem Teil der Schreibprüfung. Wähle einen, um zu sehen, wie eine Sitzung vorbereitet wird.</translation>
    </message>
    <message id="productTourSchreibenConfigTitle">
        <source>Bereite deine Sitzung vor</source>
        <translation>Bereite deine Sitzung vor</translation>
    </message>
    <message id="productTourSchreibenConfigDescription">
        <source>Wähle Übungs- oder Zeitmodus und sieh dir deinen Verlauf an. Starte dann die Übung.</source>
        <translation>Wähle Übungs- oder Zeitmodus und sieh dir deinen Verlauf an. Starte dann die Übung.</translation>
    </message>
    <message id="productTourSchreibenExerciseTitle">
        <source>Schreiben und prüfen</source>
        <translation>Schreiben und prüfen</translation>
    </message>
    <message id="productTourSchreibenExerciseDescription">
        <source>Lies die Aufgabe, gib deinen Text ein und prüfe ihn mit dieser Schaltfläche. Während dieser Tour wird nichts gespeichert (im Demo-Modus kann außerhalb der Tour ein Kontingent gelten).</source>
        <translation>Lies die Aufgabe, gib deinen Text ein und prüfe ihn mit dieser Schaltfläche. Während dieser Tour wird nichts gespeichert (im Demo-Modus kann außerhalb der Tour ein Kontingent gelten).</translation>
    </message>
    <message id="productTourSprachbausteineIntroTitle">
        <source>Modul Grammatik im Kontext</source>
        <translation>Modul Grammatik im Kontext</translation>
    </message>
    <message id="productTourSprachbausteineIntroDescription">
        <source>Grammatik im Kontext trainiert die richtige Wortwahl im Lückentext. Das ist der angewandte Grammatikteil der Prüfung.</source>
        <translation>Grammatik im Kontext trainiert die richtige Wortwahl im Lückentext. Das ist der angewandte Grammatikteil der Prüfung.</translation>
    </message>
    <message id="productTourSprachbausteineTypeTitle">
        <source>Übungstyp wählen</source>
        <translation>Übungstyp wählen</translation>
    </message>
    <message id="productTourSprachbausteineTypeDescription">
        <source>Jeder Typ entspricht einem Prüfungsteil. Wähle einen, um zu sehen, wie eine Sitzung vorbereitet wird.</source>
        <translation>Jeder Typ entspricht einem Prüfungsteil. Wähle einen, um zu sehen, wie eine Sitzung vorbereitet wird.</translation>
    </message>
    <message id="productTourSprachbausteineConfigTitle">
        <source>Sitzung vorbereiten</source>
        <translation>Sitzung vorbereiten</translation>
    </message>
    <message id="productTourSprachbausteineConfigDescription">
        <source>Wähle Trainings- oder Zeitmodus und sieh dir deinen Verlauf an. Dann starte die Übung.</source>
        <translation>Wähle Trainings- oder Zeitmodus und sieh dir deinen Verlauf an. Dann starte die Übung.</translation>
    </message>
    <message id="productTourSprachbausteineExerciseTitle">
        <source>Antworten und prüfen</source>
        <translation>Antworten und prüfen</translation>
    </message>
    <message id="productTourSprachbausteineExerciseDescription">
        <source>Fülle die Lücken aus und prüfe deine Antworten mit dieser Schaltfläche. Während dieser Tour wird nichts gespeichert.</source>
        <translation>Fülle die Lücken aus und prüfe deine Antworten mit dieser Schaltfläche. Während dieser Tour wird nichts gespeichert.</translation>
    </message>
    <message id="productTourScoreTitle">
        <source>Dein Ergebnis</source>
        <translation>Dein Ergebnis</translation>
    </message>
    <message id="productTourScoreDescription">
        <source>Nach dem Prüfen erscheinen hier deine Note und die Korrektur. So verfolgst du deinen Fortschritt, Übung für Übung.</source>
        <translation>Nach dem Prüfen erscheinen hier deine Note und die Korrektur. So verfolgst du deinen Fortschritt, Übung für Übung.</translation>
    </message>
    <message id="productTourResultPreview">
        <source>Ergebnisvorschau</source>
        <translation>Ergebnisvorschau</translation>
    </message>
    <message id="productTourScoreSprachbausteineLabel">
        <source>Sprachbausteine</source>
        <translation>Sprachbausteine</translation>
    </message>
    <message id="speakingPeerRetry">
        <source>Wiederholen</source>
        <translation>Wiederholen</translation>
    </message>
    <message id="speakingPeerExpiryWarning">
        <source>Diese Sitzung läuft in weniger als 5 Minuten ab.</source>
        <translation>Diese Sitzung läuft in weniger als 5 Minuten ab.</translation>
    </message>
    <message id="speakingPeerHostBackLabel">
        <source>Sprechen</source>
        <translation>Sprechen</translation>
    </message>
    <message id="speakingPeerHostRoomOpenTitle">
        <source>Ihr Raum ist geöffnet</source>
        <translation>Ihr Raum ist geöffnet</translation>
    </message>
    <message id="speakingPeerHostShareCodeHint">
        <source>Teilen Sie diesen Code. Sobald Ihr Partner eintritt, startet die Prüfung für Sie beide.</source>
        <translation>Teilen Sie diesen Code. Sobald Ihr Partner eintritt, startet die Prüfung für Sie beide.</translation>
    </message>
    <message id="speakingPeerRoomIdLabel">
        <source>Raum-ID</source>
        <translation>Raum-ID</translation>
    </message>
    <message id="speakingPeerCopyInviteLink">
        <source>Einladungslink kopieren</source>
        <translation>Einladungslink kopieren</translation>
    </message>
    <message id="speakingPeerCopyCode">
        <source>Code kopieren</source>
        <translation>Code kopieren</translation>
    </message>
    <message id="speakingPeerRoomCodeCopied">
        <source>Raumcode kopiert</source>
        <translation>Raumcode kopiert</translation>
    </message>
    <message id="speakingPeerWaitingForPartner">
        <source>Warten auf Ihren Partner…</source>
        <translation>Warten auf Ihren Partner…</translation>
    </message>
    <message id="speakingPeerTalkWithSivraWhileWaiting">
        <source>Mit Sivra sprechen während Sie warten</source>
        <translation>Mit Sivra sprechen während Sie warten</translation>
    </message>
    <message id="speakingPeerCloseRoom">
        <source>Raum schließen</source>
        <translation>Raum schließen</translation>
    </message>
    <message id="speakingPeerPartnerDemoLabel">
        <source>Partner (Demo)</source>
        <translation>Partner (Demo)</translation>
    </message>
    <message id="speakingPeerPartnerJoinedSession">
        <source>%1 ist der Sitzung beigetreten.</source>
        <translation>%1 ist der Sitzung beigetreten.</translation>
    </message>
    <message id="speakingPeerWaitingSivraPromptTitle">
        <source>Noch kein Partner?</source>
        <translation>Noch kein Partner?</translation>
    </message>
    <message id="speakingPeerWaitingSivraPromptBody">
        <source>Sie können weiter auf Ihren Partner warten oder mit Sivra üben, ohne diesen Raum zu verlassen.</source>
        <translation>Sie können weiter auf Ihren Partner warten oder mit Sivra üben, ohne diesen Raum zu verlassen.</translation>
    </message>
    <message id="speakingPeerKeepWaiting">
        <source>Weiter warten</source>
        <translation>Weiter warten</translation>
    </message>
    <message id="speakingPeerPracticeWithSivra">
        <source>Mit Sivra üben</source>
        <translation>Mit Sivra üben</translation>
    </message>
    <message id="speakingPeerInviteLinkCopied">
        <source>Einladungslink kopiert</source>
        <translation>Einladungslink kopiert</translation>
    </message>
    <message id="speakingPeerJoinIntro">
        <source>Haben Sie einen Code erhalten? Geben Sie ihn hier ein, um dem Raum beizutreten.</source>
        <translation>Haben Sie einen Code erhalten? Geben Sie ihn hier ein, um dem Raum beizutreten.</translation>
    </message>
    <message id="speakingPeerRoomIdHint">
        <source>Raum-ID aus dem Einladungslink einfügen</source>
        <translation>Raum-ID aus dem Einladungslink einfügen</translation>
    </message>
    <message id="speakingPeerJoinSession">
        <source>Sitzung beitreten</source>
        <translation>Sitzung beitreten</translation>
    </message>
    <message id="speakingPeerLookingForPartner">
        <source>Partner wird gesucht…</source>
        <translation>Partner wird gesucht…</translation>
    </message>
    <message id="speakingPeerCancelSearch">
        <source>Suche abbrechen</source>
        <translation>Suche abbrechen</translation>
    </message>
    <message id="speakingPeerCodeRequired">
        <source>Sitzungscode ist erforderlich.</source>
        <translation>Sitzungscode ist erforderlich.</translation>
    </message>
    <message id="speakingPeerHostNotPresent">
        <source>Der Gastgeber ist noch nicht im Raum.</source>
        <translation>Der Gastgeber ist noch nicht im Raum.</translation>
    </message>
    <message id="speakingPeerLeaveHostedRoomTitle">
        <source>Ihren Raum verlassen?</source>
        <translation>Ihren Raum verlassen?</translation>
    </message>
    <message id="speakingPeerLeaveHostedRoomMessage">
        <source>Sie sind Gastgeber eines offenen Raums. Wenn Sie diesem Raum beitreten, wird Ihr Raum geschlossen.</source>
        <translation>Sie sind Gastgeber eines offenen Raums. Wenn Sie diesem Raum beitreten, wird Ihr Raum geschlossen.</translation>
    </message>
    <message id="speakingPeerLeaveHostedRoomAction">
        <source>Diesem Raum beitreten</source>
        <translation>Diesem Raum beitreten</translation>
    </message>
    <message id="speakingPeerStayInHostedRoom">
        <source>In meinem Raum bleiben</source>
        <translation>In meinem Raum bleiben</translation>
    </message>
    <message id="errorGeneric">
        <source>Etwas ist schiefgelaufen. Bitte versuchen Sie es erneut.</source>
        <translation>Etwas ist schiefgelaufen. Bitte versuchen Sie es erneut.</translation>
    </message>
</context>
</TS>
