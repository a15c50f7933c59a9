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
    <message id="networkErrorGeneric">
        <source>Etwas ist schiefgelaufen. Bitte versuchen Sie es erneut.</source>
        <translation>Une erreur est survenue. Réessayez.</translation>
    </message>
    <message id="networkErrorRateLimit">
        <source>Du hast es zu oft versucht. Warte kurz und versuche es erneut.</source>
        <translation>Tu as fait trop d’essais. Attends un moment, puis réessaie.</translation>
    </message>
    <message id="networkErrorServerUnavailable">
        <source>Server nicht erreichbar. Versuchen Sie es später erneut.</source>
        <translation>Serveur indisponible. Réessayez plus tard.</translation>
    </message>
    <message id="networkErrorNoInternet">
        <source>Keine Verbindung. Prüfen Sie das Netzwerk und versuchen Sie es erneut.</source>
        <translation>Pas de connexion. Vérifiez le réseau et réessayez.</translation>
    </message>
    <message id="networkErrorTimeout">
        <source>Zeitüberschreitung. Prüfen Sie Ihre Verbindung.</source>
        <translation>Délai dépassé. Vérifiez votre connexion.</translation>
    </message>
    <message id="networkErrorServer">
        <source>Serverfehler. Versuchen Sie es später erneut.</source>
        <translation>Erreur du serveur. Réessayez plus tard.</translation>
    </message>
    <message id="networkErrorNotFound">
        <source>Ressource nicht gefunden.</source>
        <translation>Ressource introuvable.</translation>
    </message>
    <message id="credentialStoreTimeout">
        <source>Der Passwortspeicher des Systems antwortet nicht. Bitte versuchen Sie es erneut.</source>
        <translation>Le trousseau de mots de passe du système ne répond pas. Veuillez réessayer.</translation>
    </message>
    <message id="guestWritingQuotaExceeded">
        <source>Sie haben das Demo-Limit von 3 Schreiben-Einreichungen pro Stunde erreicht. Versuchen Sie es später erneut oder erstellen Sie ein Konto.</source>
        <translation>Vous avez atteint la limite démo de 3 soumissions Schreiben par heure. Réessayez plus tard ou créez un compte.</translation>
    </message>
    <message id="writingDailyLimit">
        <source>Sie haben Ihre 2 Schreiben-Korrekturen für heute verbraucht. Versuchen Sie es morgen erneut.</source>
        <translation>Vous avez utilisé vos 2 corrections Schreiben du jour. Réessayez demain.</translation>
    </message>
    <message id="writingContentRequired">
        <source>Schreiben Sie Ihren Text, bevor Sie absenden.</source>
        <translation>Écrivez votre texte avant de valider.</translation>
    </message>
    <message id="authInvalidCredentials">
        <source>Ungültiger Identifikator oder Passwort.</source>
        <translation>Identifiant ou mot de passe invalide.</translation>
    </message>
    <message id="authEmailNotVerified">
        <source>Bitte bestätigen Sie Ihre E-Mail-Adresse. Bei Bedarf haben wir einen neuen Bestätigungslink gesendet.</source>
        <translation>Veuillez vérifier votre adresse e-mail pour continuer. Si besoin, un nouveau lien de vérification vous a été envoyé.</translation>
    </message>
    <message id="authSessionExpired">
        <source>Ihre Sitzung ist abgelaufen. Bitte melden Sie sich erneut an.</source>
        <translation>Votre session a expiré. Veuillez vous reconnecter.</translation>
    </message>
    <message id="authSessionRevoked">
        <source>Sie haben sich auf einem anderen Gerät angemeldet. Bitte melden Sie sich hier erneut an.</source>
        <translation>Vous vous êtes connecté sur un autre appareil. Veuillez vous reconnecter ici.</translation>
    </message>
    <message id="authUnauthorized">
        <source>Nicht autorisiert. Bitte melden Sie sich erneut an.</source>
        <translation>Non autorisé. Veuillez vous connecter à nouveau.</translation>
    </message>
    <message id="examDayNoPlaysLeft">
        <source>Diese Aufnahme wurde bereits abgespielt.</source>
        <translation>Cet enregistrement a déjà été écouté.</translation>
    </message>
    <message id="listeningRemarkNothingToGrade">
        <source>Für diesen Teil gibt es nichts zu bewerten.</source>
        <translation>Rien à évaluer pour cette partie.</translation>
    </message>
    <message id="listeningRemarkNoCorrectAnswer">
        <source>Noch keine richtige Antwort. Hören Sie die Aufnahme erneut.</source>
        <translation>Aucune bonne réponse pour l'instant. Réécoutez l'enregistrement.</translation>
    </message>
    <message id="listeningRemarkLow">
        <source>Noch schwach: achten Sie auf jedes Detail in den Aussagen.</source>
        <translation>Résultat faible : prêtez attention à chaque affirmation.</translation>
    </message>
    <message id="listeningRemarkProgress">
        <source>Guter Fortschritt: konzentrieren Sie sich auf Schlüsselwörter.</source>
        <translation>Bon progrès : concentrez-vous sur les mots clés.</translation>
    </message>
    <message id="listeningRemarkSolid">
        <source>Solide Leistung: üben Sie weiter mit verschiedenen Texten.</source>
        <translation>Bonne performance : continuez avec d'autres textes.</translation>
    </message>
    <message id="listeningRemarkVeryGood">
        <source>Sehr gute Leistung: Sie erfassen die Aussagen gut.</source>
        <translation>Très bon résultat : vous comprenez bien les énoncés.</translation>
    </message>
    <message id="listeningRemarkFullMarks">
        <source>Volle Punktzahl: alle Antworten sind richtig.</source>
        <translation>Score parfait : toutes les réponses sont correctes.</translation>
    </message>
    <message id="listeningAudioTokenExpired">
        <source>Der Audio-Link ist abgelaufen. Bitte erneut abspielen.</source>
        <translation>Le lien audio a expiré. Relancez la lecture.</translation>
    </message>
    <message id="authAccountInactive">
        <source>Konto ist inaktiv. Bitte kontaktieren Sie Ihren Schuladministrator.</source>
        <translation>Compte inactif. Veuillez contacter votre administrateur scolaire.</translation>
    </message>
    <message id="authIdentifierNotFound">
        <source>Identifikator nicht gefunden. Bitte überprüfen Sie Ihre E-Mail.</source>
        <translation>Identifiant non trouvé. Vérifiez votre email.</translation>
    </message>
    <message id="authUserNotFound">
        <source>Benutzer nicht gefunden. Bitte überprüfen Sie Ihr Reset-Token.</source>
        <translation>Utilisateur non trouvé. Vérifiez votre token de réinitialisation.</translation>
    </message>
    <message id="authLoginFailed">
        <source>Anmeldung fehlgeschlagen</source>
        <translation>Échec de la connexion</translation>
    </message>
    <message id="authValidationError">
        <source>Datenvalidierungsfehler</source>
        <translation>Erreur de validation des données</translation>
    </message>
    <message id="validationPasswordMinEight">
        <source>Passwort muss mindestens 8 Zeichen haben</source>
        <translation>Le mot de passe doit contenir au moins 8 caractères</translation>
    </message>
    <message id="validationPasswordTooLong">
        <source>Das Passwort ist zu lang (höchstens 72 Byte).</source>
        <translation>Le mot de passe est trop long (72 octets maximum).</translation>
    </message>
    <message id="validationPasswordNeedsUppercase">
        <source>Das Passwort muss mindestens einen Großbuchstaben enthalten.</source>
        <translation>Le mot de passe doit contenir au moins une majuscule.</translation>
    </message>
    <message id="validationPasswordNeedsDigit">
        <source>Das Passwort muss mindestens eine Ziffer enthalten.</source>
        <translation>Le mot de passe doit contenir au moins un chiffre.</translation>
    </message>
    <message id="validationPasswordNeedsSpecial">
        <source>Das Passwort muss mindestens ein Sonderzeichen enthalten (z. B. ! ? @ #).</source>
        <translation>Le mot de passe doit contenir au moins un caractère spécial (ex. ! ? @ #).</translation>
    </message>
    <message id="authResetAlreadyRequested">
        <source>Passwort-Reset ist bereits in Bearbeitung. Bitte warten Sie, bevor Sie eine neue Anfrage stellen.</source>
        <translation>Une demande de réinitialisation est déjà en cours. Veuillez patienter avant de faire une nouvelle demande.</translation>
    </message>
    <message id="authPasswordUpdateFailed">
        <source>Passwort-Update fehlgeschlagen.</source>
        <translation>Échec de la mise à jour du mot de passe.</translation>
    </message>
    <message id="authResetTokenExpired">
        <source>Das Reset-Token ist abgelaufen. Bitte fordern Sie eine neue Passwort-Reset an.</source>
        <translation>Le token de réinitialisation a expiré. Veuillez demander une nouvelle réinitialisation de mot de passe.</translation>
    </message>
    <message id="authNoResetProcess">
        <source>Kein Passwort-Reset in Bearbeitung.</source>
        <translation>Aucun processus de réinitialisation en cours.</translation>
    </message>
    <message id="authSamePassword">
        <source>Das neue Passwort muss sich vom alten Passwort unterscheiden.</source>
        <translation>Le nouveau mot de passe doit être différent de l'ancien mot de passe.</translation>
    </message>
    <message id="authVerificationLinkExpired">
        <source>Der Bestätigungslink ist abgelaufen.</source>
        <translation>Le lien de vérification a expiré.</translation>
    </message>
    <message id="authEmailAlreadyVerified">
        <source>Diese E-Mail ist bereits bestätigt. Bitte melden Sie sich an.</source>
        <translation>Cette adresse est déjà vérifiée. Connectez-vous.</translation>
    </message>
    <message id="authInvalidResetToken">
        <source>Ungültiges Token.</source>
        <translation>Token de réinitialisation invalide.</translation>
    </message>
    <message id="authTokenRequired">
        <source>Reset-Token ist erforderlich.</source>
        <translation>Le token de réinitialisation est requis.</translation>
    </message>
    <message id="authInvalidToken">
        <source>Ungültiges oder abgelaufenes Token.</source>
        <translation>Token invalide ou expiré.</translation>
    </message>
    <message id="authTimeoutError">
        <source>Anfrage-Timeout. Bitte versuchen Sie es erneut.</source>
        <translation>Délai d'attente dépassé. Veuillez réessayer.</translation>
    </message>
    <message id="authServerUnavailableError">
        <source>Server nicht verfügbar. Bitte versuchen Sie es später erneut.</source>
        <translation>Serveur indisponible. Veuillez réessayer plus tard.</translation>
    </message>
    <message id="authServerError">
        <source>Serverfehler. Bitte versuchen Sie es später erneut.</source>
        <translation>Erreur du serveur. Veuillez réessayer plus tard.</translation>
    </message>
    <message id="settingsProfileSaveFailed">
        <source>Profil konnte nicht aktualisiert werden. Bitte erneut versuchen.</source>
        <translation>Impossible de mettre à jour le profil. Réessayez.</translation>
    </message>
    <message id="settingsPasswordChangeFailed">
        <source>Passwort konnte nicht geändert werden. Bitte erneut versuchen.</source>
        <translation>Impossible de modifier le mot de passe. Réessayez.</translation>
    </message>
    <message id="settingsInvalidCurrentPassword">
        <source>Aktuelles Passwort ist falsch</source>
        <translation>Mot de passe actuel incorrect</translation>
    </message>
    <message id="routerPageNotFound">
        <source>Seite nicht gefunden</source>
        <translation>Page introuvable</translation>
    </message>
    <message id="routerGoBack">
        <source>Zurück</source>
        <translation>Retour</translation>
    </message>
    <message id="routerGoHome">
        <source>Zur Startseite</source>
        <translation>Aller à l'accueil</translation>
    </message>
    <message id="routePlaceholderTitle">
        <source>Diese Seite entsteht gerade</source>
        <translation>Cette page est en préparation</translation>
    </message>
    <message id="routePlaceholderBody">
        <source>Sie kommt mit einer der nächsten Versionen.</source>
        <translation>Elle arrive avec une des prochaines versions.</translation>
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
    <message id="submissionSavedOnDevice">
        <source>Auf diesem Gerät gespeichert – wird gesendet, sobald die Verbindung zurück ist.</source>
        <translation>Enregistré sur cet appareil — sera envoyé au retour de la connexion.</translation>
    </message>
    <message id="submissionSavedOnDeviceSendingSoon">
        <source>Auf diesem Gerät gespeichert – wird in Kürze erneut gesendet.</source>
        <translation>Enregistré sur cet appareil — sera renvoyé sous peu.</translation>
    </message>
    <message id="storedAttemptsNotRecovered">
        <source>Einige auf diesem Gerät gespeicherte Versuche waren beschädigt und konnten nicht wiederhergestellt werden.</source>
        <translation>Certaines tentatives enregistrées sur cet appareil étaient endommagées et n'ont pas pu être récupérées.</translation>
    </message>
    <message id="moduleConfigAttemptPending">
        <source>Wartet auf Versand</source>
        <translation>En attente d'envoi</translation>
    </message>
    <message id="moduleConfigAttemptSent">
        <source>Antwort gesendet</source>
        <translation>Réponse envoyée</translation>
    </message>
    <message id="moduleConfigUnknownDate">
        <source>Unbekanntes Datum</source>
        <translation>Date inconnue</translation>
    </message>
    <message id="listeningHubSubtitle">
        <source>Wählen Sie einen Teil zum Hörtraining. Audio, Fragen, dann Ihre Punktzahl.</source>
        <translation>Choisissez un Teil pour vous entraîner à l'écoute. Audio, questions, puis votre score.</translation>
    </message>
    <message id="listeningHubBadge">
        <source>Modul · Hörverständnis</source>
        <translation>Module · compréhension orale</translation>
    </message>
    <message id="listeningHubProgressLabel">
        <source>Fortschritt</source>
        <translation>Progression</translation>
    </message>
    <message id="listeningHubStateTitle">
        <source>Übungstyp</source>
        <translation>Type d'exercice</translation>
    </message>
    <message id="listeningConfigNotFound">
        <source>In Entwicklung</source>
        <translation>En cours de développement</translation>
    </message>
    <message id="listeningConfigErrorTitle">
        <source>Netzwerkfehler</source>
        <translation>Erreur de réseau</translation>
    </message>
    <message id="listeningConfigRetry">
        <source>Wiederholen</source>
        <translation>Réessayer</translation>
    </message>
    <message id="listeningConfigCardTitle">
        <source>Einstellung</source>
        <translation>Configuration</translation>
    </message>
    <message id="listeningConfigTraining">
        <source>Training</source>
        <translation>Entraînement</translation>
    </message>
    <message id="listeningConfigTimed">
        <source>Zeitgesteuert</source>
        <translation>Chronométré</translation>
    </message>
    <message id="listeningConfigTrainingHint">
        <source>Nehmen Sie sich Zeit zum Üben.</source>
        <translation>Prenez tout votre temps pour vous entraîner.</translation>
    </message>
    <message id="listeningConfigTimedHint">
        <source>Der Timer wird wie in der Prüfung aktiviert.</source>
        <translation>Le minuteur sera activé comme à l'examen.</translation>
    </message>
    <message id="listeningConfigHistory">
        <source>Verlauf</source>
        <translation>Historique</translation>
    </message>
    <message id="listeningConfigNoAttempts">
        <source>Keine Versuche aufgezeichnet</source>
        <translation>Aucun essai enregistré</translation>
    </message>
    <message id="listeningConfigNoAttemptsHint">
        <source>Starten Sie Ihre erste Übung!</source>
        <translation>Lancez votre premier exercice !</translation>
    </message>
    <message id="listeningConfigStart">
        <source>Übung starten</source>
        <translation>Commencer l'exercice</translation>
    </message>
    <message id="listeningConfigDuration">
        <source>Dauer</source>
        <translation>Durée</translation>
    </message>
    <message id="authGuestSessionEndedTitle">
        <source>Demo-Sitzung beendet</source>
        <translation>Session démo terminée</translation>
    </message>
    <message id="authGuestSessionEndedMessage">
        <source>Ihre Demo-Sitzung ist abgelaufen. Tippen Sie auf „Demo testen“, um erneut zu starten.</source>
        <translation>Votre session démo a expiré. Appuyez sur « Tester la démo » pour recommencer.</translation>
    </message>
    <message id="analyticsConsentTitle">
        <source>Helfen Sie uns, Kolvani zu verbessern</source>
        <translation>Aidez-nous à améliorer Kolvani</translation>
    </message>
    <message id="analyticsConsentBody">
        <source>Wir nutzen anonyme Nutzungsstatistiken, um zu verstehen, welche Module Ihnen am meisten helfen. Sie können zustimmen oder ablehnen — die App funktioniert in beiden Fällen.</source>
        <translation>Nous utilisons des statistiques d'usage anonymes pour comprendre quels modules vous aident le plus. Vous pouvez accepter ou refuser — l'application fonctionne dans les deux cas.</translation>
    </message>
    <message id="analyticsConsentAccept">
        <source>Statistiken akzeptieren</source>
        <translation>Accepter les statistiques</translation>
    </message>
    <message id="analyticsConsentDecline">
        <source>Ablehnen</source>
        <translation>Refuser</translation>
    </message>
    <message id="sprachbausteineGapHint">
        <source>Wählen…</source>
        <translation>Choisir…</translation>
    </message>
    <message id="sprachbausteineResultGapLabel">
        <source>Lücke %1</source>
        <translation>Trou %1</translation>
    </message>
    <message id="sprachbausteineNoAnswer">
        <source>Keine Antwort</source>
        <translation>Sans réponse</translation>
    </message>
    <message id="moduleResultAtThreshold">
        <source>genau an der Schwelle</source>
        <translation>tout juste au seuil</translation>
    </message>
    <message id="moduleResultBelowThreshold">
        <source>%1 Punkte unter der Schwelle</source>
        <translation>%1 points sous le seuil</translation>
    </message>
    <message id="moduleResultAboveThreshold">
        <source>%1 Punkte über der Schwelle</source>
        <translation>%1 points au-dessus du seuil</translation>
    </message>
    <message id="moduleResultAcquired">
        <source>Dieser Teil ist erreicht</source>
        <translation>Cette partie est acquise</translation>
    </message>
    <message id="moduleResultNotAcquired">
        <source>Dieser Teil ist noch nicht erreicht</source>
        <translation>Cette partie n'est pas encore acquise</translation>
    </message>
    <message id="moduleResultAttemptMeta">
        <source>Versuche %1 · %2</source>
        <translation>Essais %1 · %2</translation>
    </message>
    <message id="prepTipsUnavailable">
        <source>Tipps sind gerade nicht verfügbar.</source>
        <translation>Conseils indisponibles pour le moment.</translation>
    </message>
    <message id="authWelcomeBack">
        <source>Willkommen zurück!</source>
        <translation>Bon retour !</translation>
    </message>
    <message id="authLoginSubtitle">
        <source>Melden Sie sich an, um Ihr Lernen fortzusetzen.</source>
        <translation>Connectez-vous pour continuer votre apprentissage.</translation>
    </message>
    <message id="authEmailLabel">
        <source>E-Mail</source>
        <translation>Email</translation>
    </message>
    <message id="authEmailHint">
        <source>Geben Sie Ihre E-Mail ein</source>
        <translation>Entrez votre email</translation>
    </message>
    <message id="authPasswordLabel">
        <source>Passwort</source>
        <translation>Mot de passe</translation>
    </message>
    <message id="authPasswordHint">
        <source>Geben Sie Ihr Passwort ein</source>
        <translation>Entrez votre mot de passe</translation>
    </message>
    <message id="authForgotPasswordLink">
        <source>Passwort vergessen?</source>
        <translation>Mot de passe oublié ?</translation>
    </message>
    <message id="authLoginButton">
        <source>Anmelden</source>
        <translation>Connexion</translation>
    </message>
    <message id="authNoAccountPrompt">
        <source>Noch kein Konto? </source>
        <translation>Pas encore de compte ? </translation>
    </message>
    <message id="authCreateAccountLink">
        <source>Konto erstellen</source>
        <translation>Créer un compte</translation>
    </message>
    <message id="authServerConnectionError">
        <source>Serververbindungsfehler</source>
        <translation>Erreur de connexion au serveur</translation>
    </message>
    <message id="authNetworkError">
        <source>Netzwerkfehler</source>
        <translation>Erreur de réseau</translation>
    </message>
    <message id="authLoginRateLimited">
        <source>Du hast dich zu oft angemeldet. Warte ein paar Minuten und versuche es erneut.</source>
        <translation>Tu as essayé de te connecter trop de fois. Attends quelques minutes, puis réessaie.</translation>
    </message>
    <message id="authHeroListen">
        <source>Hören</source>
        <translation>Écouter</translation>
    </message>
    <message id="authHeroSpeak">
        <source>Sprechen</source>
        <translation>Parler</translation>
    </message>
    <message id="authHeroWrite">
        <source>Schreiben</source>
        <translation>Écrire</translation>
    </message>
    <message id="authHeroRead">
        <source>Lesen</source>
        <translation>Lire</translation>
    </message>
    <message id="authForgotPasswordTitle">
        <source>Passwort vergessen</source>
        <translation>Mot de passe oublié</translation>
    </message>
    <message id="authForgotPasswordSubtitle">
        <source>Geben Sie Ihre E-Mail ein, um das Passwort zurückzusetzen.</source>
        <translation>Entrez votre email pour réinitialiser.</translation>
    </message>
    <message id="authHaveCodeLink">
        <source>Ich habe bereits einen Code</source>
        <translation>J'ai déjà un code</translation>
    </message>
    <message id="authSendCodeButton">
        <source>Code senden</source>
        <translation>Envoyer le code</translation>
    </message>
    <message id="authRememberPasswordPrompt">
        <source>Erinnern Sie sich an Ihr Passwort?</source>
        <translation>Vous vous souvenez de votre mot de passe ?</translation>
    </message>
    <message id="authResetPasswordTitle">
        <source>Passwort zurücksetzen</source>
        <translation>Réinitialiser le mot de passe</translation>
    </message>
    <message id="authResetPasswordSubtitle">
        <source>Geben Sie den per E-Mail erhaltenen Code und Ihr neues Passwort ein</source>
        <translation>Entrez le code reçu par email et votre nouveau mot de passe</translation>
    </message>
    <message id="authResetCodeLabel">
        <source>Reset-Code</source>
        <translation>Code de réinitialisation</translation>
    </message>
    <message id="authResetCodeHint">
        <source>Geben Sie den per E-Mail erhaltenen Code ein</source>
        <translation>Entrez le code reçu par email</translation>
    </message>
    <message id="authNewPasswordLabel">
        <source>Neues Passwort</source>
        <translation>Nouveau mot de passe</translation>
    </message>
    <message id="authNewPasswordHint">
        <source>Geben Sie Ihr neues Passwort ein</source>
        <translation>Entrez votre nouveau mot de passe</translation>
    </message>
    <message id="authConfirmPasswordLabel">
        <source>Passwort bestätigen</source>
        <translation>Confirmer le mot de passe</translation>
    </message>
    <message id="authConfirmPasswordHint">
        <source>Bestätigen Sie Ihr neues Passwort</source>
        <translation>Confirmez votre nouveau mot de passe</translation>
    </message>
    <message id="authResetButton">
        <source>Zurücksetzen</source>
        <translation>Réinitialiser</translation>
    </message>
    <message id="authResetEmailSent">
        <source>Passwort-Reset-E-Mail erfolgreich gesendet. Bitte überprüfen Sie Ihren Posteingang.</source>
        <translation>Email de réinitialisation envoyé avec succès. Vérifiez votre boîte de réception.</translation>
    </message>
    <message id="authPasswordResetSuccess">
        <source>Passwort erfolgreich zurückgesetzt.</source>
        <translation>Mot de passe réinitialisé avec succès.</translation>
    </message>
    <message id="authResetCodeRequired">
        <source>Reset-Code ist erforderlich</source>
        <translation>Le code de réinitialisation est requis</translation>
    </message>
    <message id="authPasswordResetFailed">
        <source>Passwort-Reset fehlgeschlagen</source>
        <translation>Échec de la réinitialisation</translation>
    </message>
    <message id="registerTitle">
        <source>Konto erstellen</source>
        <translation>Créer un compte</translation>
    </message>
    <message id="registerSubtitle">
        <source>Geben Sie Ihre Daten ein. Wir senden Ihnen eine E-Mail zur Bestätigung.</source>
        <translation>Renseignez vos informations. Nous vous enverrons un e-mail pour vérifier votre adresse.</translation>
    </message>
    <message id="registerFirstNameLabel">
        <source>Vorname</source>
        <translation>Prénom</translation>
    </message>
    <message id="registerLastNameLabel">
        <source>Nachname</source>
        <translation>Nom</translation>
    </message>
    <message id="registerEmailLabel">
        <source>E-Mail</source>
        <translation>Email</translation>
    </message>
    <message id="registerEmailHint">
        <source>Geben Sie Ihre E-Mail ein</source>
        <translation>Entrez votre email</translation>
    </message>
    <message id="registerPhoneLabel">
        <source>Telefon</source>
        <translation>Téléphone</translation>
    </message>
    <message id="registerPhoneHint">
        <source>z. B. +237 6 12 34 56 78</source>
        <translation>Ex. +237 6 12 34 56 78</translation>
    </message>
    <message id="registerPasswordLabel">
        <source>Passwort</source>
        <translation>Mot de passe</translation>
    </message>
    <message id="registerPasswordHint">
        <source>Geben Sie Ihr Passwort ein</source>
        <translation>Entrez votre mot de passe</translation>
    </message>
    <message id="registerConfirmPasswordLabel">
        <source>Passwort bestätigen</source>
        <translation>Confirmer le mot de passe</translation>
    </message>
    <message id="registerConfirmPasswordHint">
        <source>Bestätigen Sie Ihr neues Passwort</source>
        <translation>Confirmez votre nouveau mot de passe</translation>
    </message>
    <message id="registerSubmit">
        <source>Konto erstellen</source>
        <translation>Créer mon compte</translation>
    </message>
    <message id="registerHaveAccount">
        <source>Bereits ein Konto? </source>
        <translation>Déjà un compte ? </translation>
    </message>
    <message id="registerLoginLink">
        <source>Anmelden</source>
        <translation>Connexion</translation>
    </message>
    <message id="registerCheckInboxTitle">
        <source>Posteingang prüfen</source>
        <translation>Vérifiez votre boîte mail</translation>
    </message>
    <message id="registerCheckInboxText">
        <source>Wenn diese Adresse gültig ist, haben wir einen Bestätigungslink gesendet. Öffnen Sie ihn auf diesem Gerät, um die Registrierung abzuschließen.</source>
        <translation>Si cette adresse est valide, nous vous avons envoyé un lien de vérification. Ouvrez-le sur cet appareil pour terminer l'inscription.</translation>
    </message>
    <message id="registerBackToLogin">
        <source>Zur Anmeldung</source>
        <translation>Retour à la connexion</translation>
    </message>
    <message id="verifyEmailVerifying">
        <source>Wird überprüft…</source>
        <translation>Vérification…</translation>
    </message>
    <message id="verifyEmailInvalidLink">
        <source>Dieser Link ist ungültig oder unvollständig.</source>
        <translation>Ce lien est invalide ou incomplet.</translation>
    </message>
    <message id="verifyEmailFailed">
        <source>E-Mail konnte nicht bestätigt werden. Der Link ist möglicherweise abgelaufen.</source>
        <translation>Impossible de vérifier votre e-mail. Le lien a peut-être expiré.</translation>
    </message>
    <message id="verifyEmailLogin">
        <source>Anmelden</source>
        <translation>Connexion</translation>
    </message>
    <message id="sprachbausteineHubTitle">
        <source>Sprachbausteine</source>
        <translation>Grammaire en contexte</translation>
    </message>
    <message id="sprachbausteineHubDescription">
        <source>Wählen Sie einen Teil zum Üben von Lückentexten. Füllen Sie die Lücken, dann prüfen Sie Ihre Antworten.</source>
        <translation>Choisissez un Teil pour vous entraîner aux Lückentexte. Complétez les trous, puis vérifiez vos réponses.</translation>
    </message>
    <message id="sprachbausteineHubEyebrow">
        <source>Modul · Sprachbausteine</source>
        <translation>Module · grammaire en contexte</translation>
    </message>
    <message id="sprachbausteineProgressLabel">
        <source>Fortschritt</source>
        <translation>Progression</translation>
    </message>
    <message id="sprachbausteineConfigNotFound">
        <source>In Entwicklung</source>
        <translation>En cours de développement</translation>
    </message>
    <message id="sprachbausteineConfigErrorTitle">
        <source>Netzwerkfehler</source>
        <translation>Erreur de réseau</translation>
    </message>
    <message id="sprachbausteineConfigCardTitle">
        <source>Einstellung</source>
        <translation>Configuration</translation>
    </message>
    <message id="sprachbausteineModeTraining">
        <source>Training</source>
        <translation>Entraînement</translation>
    </message>
    <message id="sprachbausteineModeTrainingHint">
        <source>Nehmen Sie sich Zeit für jede Lücke.</source>
        <translation>Prenez le temps de choisir chaque mot au trou.</translation>
    </message>
    <message id="sprachbausteineModeTimed">
        <source>Zeitgesteuert</source>
        <translation>Chronométré</translation>
    </message>
    <message id="sprachbausteineModeTimedHint">
        <source>Der Timer wird wie in der Prüfung aktiviert.</source>
        <translation>Le minuteur est activé comme à l'examen.</translation>
    </message>
    <message id="sprachbausteineHistoryTitle">
        <source>Verlauf</source>
        <translation>Historique</translation>
    </message>
    <message id="sprachbausteineHistoryEmptyTitle">
        <source>Keine Versuche aufgezeichnet</source>
        <translation>Aucun essai enregistré</translation>
    </message>
    <message id="sprachbausteineHistoryEmptyHint">
        <source>Starten Sie Ihre erste Übung!</source>
        <translation>Lancez votre premier exercice !</translation>
    </message>
    <message id="sprachbausteineStartExercise">
        <source>Übung starten</source>
        <translation>Commencer l'exercice</translation>
    </message>
    <message id="sprachbausteineDurationLabel">
        <source>Dauer</source>
        <translation>Durée</translation>
    </message>
    <message id="sprachbausteineCorrectionUnavailable">
        <source>Die detaillierte Korrektur ist für diesen Versuch nicht verfügbar (zu alt). Wiederholen Sie die Übung, um sie zu speichern.</source>
        <translation>Le corrigé détaillé n'est pas disponible pour cet essai (essai trop ancien). Refaites l'exercice pour l'enregistrer.</translation>
    </message>
    <message id="sprachbausteineCheckAnswers">
        <source>Antworten prüfen</source>
        <translation>Vérifier les réponses</translation>
    </message>
    <message id="sprachbausteineSaveAndFinish">
        <source>Speichern und beenden</source>
        <translation>Enregistrer et terminer</translation>
    </message>
    <message id="sprachbausteineRetry">
        <source>Wiederholen</source>
        <translation>Réessayer</translation>
    </message>
    <message id="sprachbausteineRemarkNothingToScore">
        <source>Für diesen Teil gibt es nichts zu bewerten.</source>
        <translation>Aucun élément à évaluer pour ce Teil.</translation>
    </message>
    <message id="sprachbausteineRemarkNoCorrect">
        <source>Noch keine richtige Lücke. Lesen Sie den Text erneut.</source>
        <translation>Aucun trou correct pour l'instant. Relisez le texte.</translation>
    </message>
    <message id="sprachbausteineRemarkWeak">
        <source>Noch schwach: prüfen Sie jede Lücke im Kontext.</source>
        <translation>Score encore fragile : vérifiez chaque trou dans le contexte.</translation>
    </message>
    <message id="sprachbausteineRemarkProgress">
        <source>Guter Fortschritt: achten Sie auf Kollokationen und Wortformen.</source>
        <translation>Bon progrès : attention aux collocations et aux formes des mots.</translation>
    </message>
    <message id="sprachbausteineRemarkSolid">
        <source>Solide Leistung: üben Sie weiter mit verschiedenen Texten.</source>
        <translation>Solide : continuez avec des textes variés.</translation>
    </message>
    <message id="sprachbausteineRemarkStrong">
        <source>Sehr gute Leistung: Sie wählen passende Wörter.</source>
        <translation>Très bon niveau : vous choisissez des mots adaptés.</translation>
    </message>
    <message id="sprachbausteineRemarkFull">
        <source>Volle Punktzahl: alle Lücken sind richtig.</source>
        <translation>Parfait : tous les trous sont corrects.</translation>
    </message>
    <message id="listeningAudioCardLabel">
        <source>Aufnahme</source>
        <translation>Enregistrement</translation>
    </message>
    <message id="listeningAudioCardPlaying">
        <source>Wiedergabe</source>
        <translation>Lecture en cours</translation>
    </message>
    <message id="listeningAudioCardPaused">
        <source>Pausiert</source>
        <translation>En pause</translation>
    </message>
    <message id="moduleResultLeave">
        <source>Beenden</source>
        <translation>Quitter</translation>
    </message>
    <message id="moduleResultTabVerdict">
        <source>Urteil</source>
        <translation>Verdict</translation>
    </message>
    <message id="moduleResultTabCorrection">
        <source>Korrektur</source>
        <translation>Corrigé</translation>
    </message>
    <message id="moduleResultTabProgress">
        <source>Fortschritt</source>
        <translation>Progression</translation>
    </message>
    <message id="moduleResultOutOf100">
        <source>von 100</source>
        <translation>sur 100</translation>
    </message>
    <message id="moduleResultCorrectAnswers">
        <source>%1 richtige Antworten von %2</source>
        <translation>%1 réponses correctes sur %2</translation>
    </message>
    <message id="moduleResultRetry">
        <source>Wiederholen</source>
        <translation>Refaire</translation>
    </message>
    <message id="moduleResultTips">
        <source>Tipps zu diesem Teil</source>
        <translation>Comment réussir ce Teil ?</translation>
    </message>
    <message id="moduleResultSeeCorrection">
        <source>Korrektur ansehen</source>
        <translation>Voir le corrigé</translation>
    </message>
    <message id="moduleResultFactScore">
        <source>Punktzahl</source>
        <translation>Score</translation>
    </message>
    <message id="moduleResultFactTime">
        <source>Zeit</source>
        <translation>Temps</translation>
    </message>
    <message id="moduleResultFactAttempts">
        <source>Versuche</source>
        <translation>Essais</translation>
    </message>
    <message id="moduleResultYourAnswer">
        <source>Ihre Antwort</source>
        <translation>Votre réponse</translation>
    </message>
    <message id="moduleResultExpectedAnswer">
        <source>Erwartete Antwort</source>
        <translation>Réponse attendue</translation>
    </message>
    <message id="sprachbausteineResultCorrectionTooOld">
        <source>Die detaillierte Korrektur ist für diesen Versuch nicht verfügbar (zu alt). Wiederholen Sie die Übung, um sie zu speichern.</source>
        <translation>Le corrigé détaillé n'est pas disponible pour cet essai (essai trop ancien). Refaites l'exercice pour l'enregistrer.</translation>
    </message>
    <message id="listeningAnswerTrue">
        <source>Richtig (+)</source>
        <translation>Vrai (+)</translation>
    </message>
    <message id="listeningAnswerFalse">
        <source>Falsch (–)</source>
        <translation>Faux (–)</translation>
    </message>
    <message id="listeningQuestionsTitle">
        <source>Fragen</source>
        <translation>Questions d'écoute</translation>
    </message>
    <message id="listeningPlaysLeft">
        <source>%1 Wiedergabe(n) übrig</source>
        <translation>%1 écoute(s) restante(s)</translation>
    </message>
    <message id="listeningPlayed">
        <source>Abgespielt</source>
        <translation>Écouté</translation>
    </message>
    <message id="listeningPlayOnceHint">
        <source>Abspielen — nur einmal hören</source>
        <translation>Lecture — une seule écoute</translation>
    </message>
    <message id="listeningExamModeNote">
        <source>Prüfungsmodus: begrenzte Wiedergaben, keine Pause und kein Zurückspulen.</source>
        <translation>Mode examen : lectures limitées, sans pause ni retour arrière.</translation>
    </message>
    <message id="settingsProfileTitle">
        <source>Profil</source>
        <translation>Profil</translation>
    </message>
    <message id="settingsPreparationLabel">
        <source>vesk-Vorbereitung</source>
        <translation>Préparation vesk</translation>
    </message>
    <message id="settingsAccountSection">
        <source>Konto</source>
        <translation>Compte</translation>
    </message>
    <message id="settingsProfileAction">
        <source>Bearbeiten</source>
        <translation>Modifier</translation>
    </message>
    <message id="settingsPasswordTitle">
        <source>Passwort</source>
        <translation>Mot de passe</translation>
    </message>
    <message id="settingsPasswordSubtitle">
        <source>Schützen Sie den Zugang zu Ihrem Konto</source>
        <translation>Sécurisez l'accès à votre compte</translation>
    </message>
    <message id="settingsPasswordAction">
        <source>Ändern</source>
        <translation>Changer</translation>
    </message>
    <message id="settingsApplicationSection">
        <source>Anwendung</source>
        <translation>Application</translation>
    </message>
    <message id="settingsLanguageTitle">
        <source>Oberflächensprache</source>
        <translation>Langue d'interface</translation>
    </message>
    <message id="settingsLanguageSubtitle">
        <source>Französisch, Englisch oder Deutsch</source>
        <translation>Français, anglais ou allemand</translation>
    </message>
    <message id="settingsNotificationsTitle">
        <source>Benachrichtigungen</source>
        <translation>Notifications</translation>
    </message>
    <message id="settingsNotificationsSubtitle">
        <source>Tägliche Sitzungserinnerung</source>
        <translation>Rappel de séance quotidien</translation>
    </message>
    <message id="settingsNotificationsSoon">
        <source>Benachrichtigungen sind demnächst verfügbar.</source>
        <translation>Les notifications seront disponibles prochainement.</translation>
    </message>
    <message id="settingsSoundsTitle">
        <source>Töne</source>
        <translation>Sons</translation>
    </message>
    <message id="settingsSoundsSubtitle">
        <source>Töne bei richtigen und falschen Antworten</source>
        <translation>Sons de réussite et d'échec pendant les exercices</translation>
    </message>
    <message id="settingsThemeTitle">
        <source>Design</source>
        <translation>Thème</translation>
    </message>
    <message id="settingsThemeSubtitle">
        <source>Hell, dunkel oder System</source>
        <translation>Clair, sombre ou système</translation>
    </message>
    <message id="settingsTourTitle">
        <source>So funktioniert's</source>
        <translation>Comment ça marche</translation>
    </message>
    <message id="settingsTourSubtitle">
        <source>Produktrundgang erneut ansehen</source>
        <translation>Revoir la visite guidée</translation>
    </message>
    <message id="settingsTourAction">
        <source>Erneut starten</source>
        <translation>Relancer</translation>
    </message>
    <message id="settingsLogout">
        <source>Abmelden</source>
        <translation>Déconnexion</translation>
    </message>
    <message id="settingsThemeLight">
        <source>Hell</source>
        <translation>Clair</translation>
    </message>
    <message id="settingsThemeDark">
        <source>Dunkel</source>
        <translation>Sombre</translation>
    </message>
    <message id="settingsThemeSystem">
        <source>System</source>
        <translation>Système</translation>
    </message>
    <message id="settingsLanguageFrench">
        <source>Französisch</source>
        <translation>Français</translation>
    </message>
    <message id="settingsLanguageEnglish">
        <source>Englisch</source>
        <translation>Anglais</translation>
    </message>
    <message id="settingsLanguageGerman">
        <source>Deutsch</source>
        <translation>Allemand</translation>
    </message>
    <message id="profileEmailLabel">
        <source>E-Mail</source>
        <translation>Email</translation>
    </message>
    <message id="profileFirstNameLabel">
        <source>Vorname</source>
        <translation>Prénom</translation>
    </message>
    <message id="profileLastNameLabel">
        <source>Nachname</source>
        <translation>Nom</translation>
    </message>
    <message id="settingsSaveChanges">
        <source>Änderungen speichern</source>
        <translation>Enregistrer les modifications</translation>
    </message>
    <message id="profileNameTooShort">
        <source>Mindestens 2 Zeichen erforderlich</source>
        <translation>Au moins 2 caractères requis</translation>
    </message>
    <message id="profileSaved">
        <source>Profil aktualisiert</source>
        <translation>Profil mis à jour</translation>
    </message>
    <message id="changePasswordTitle">
        <source>Passwort ändern</source>
        <translation>Changer mot de passe</translation>
    </message>
    <message id="changePasswordIntro">
        <source>Geben Sie Ihr aktuelles Passwort ein und wählen Sie ein neues Passwort.</source>
        <translation>Saisissez votre mot de passe actuel puis choisissez un nouveau mot de passe.</translation>
    </message>
    <message id="changePasswordCurrentLabel">
        <source>Aktuelles Passwort</source>
        <translation>Mot de passe actuel</translation>
    </message>
    <message id="changePasswordNewLabel">
        <source>Neues Passwort</source>
        <translation>Nouveau mot de passe</translation>
    </message>
    <message id="changePasswordConfirmLabel">
        <source>Neues Passwort bestätigen</source>
        <translation>Confirmer le nouveau mot de passe</translation>
    </message>
    <message id="changePasswordHint">
        <source>Geben Sie Ihr Passwort ein</source>
        <translation>Entrez votre mot de passe</translation>
    </message>
    <message id="changePasswordSuccess">
        <source>Passwort erfolgreich geändert</source>
        <translation>Mot de passe modifié avec succès</translation>
    </message>
    <message id="readingCorrectionNoAnswer">
        <source>Keine Antwort</source>
        <translation>Sans réponse</translation>
    </message>
    <message id="readingCorrectionItemFallback">
        <source>Element %1</source>
        <translation>Élément %1</translation>
    </message>
    <message id="readingPaneFrom">
        <source>Von</source>
        <translation>De</translation>
    </message>
    <message id="readingPaneTo">
        <source>An</source>
        <translation>À</translation>
    </message>
    <message id="readingPaneDate">
        <source>Datum</source>
        <translation>Date</translation>
    </message>
    <message id="readingPaneSelected">
        <source>Auswahl: </source>
        <translation>Choix : </translation>
    </message>
    <message id="readingPaneLinkedTo">
        <source>Zugeordnet zu: </source>
        <translation>Associé à : </translation>
    </message>
    <message id="moduleResultNoHistory">
        <source>Noch kein Versuchverlauf für diesen Teil.</source>
        <translation>Aucun historique d'essai pour cette partie.</translation>
    </message>
    <message id="moduleResultYourAttempts">
        <source>Ihre Versuche</source>
        <translation>Vos essais</translation>
    </message>
    <message id="moduleResultLatestScore">
        <source>Letzter Score</source>
        <translation>Dernier score</translation>
    </message>
    <message id="moduleResultDeltaUp">
        <source>+%1 zum vorherigen</source>
        <translation>+%1 vs précédent</translation>
    </message>
    <message id="moduleResultDeltaDown">
        <source>%1 zum vorherigen</source>
        <translation>%1 vs précédent</translation>
    </message>
    <message id="moduleResultDeltaSame">
        <source>Gleich wie zuvor</source>
        <translation>Identique au précédent</translation>
    </message>
    <message id="moduleResultBest">
        <source>Beste: %1 %</source>
        <translation>Meilleur : %1 %</translation>
    </message>
    <message id="moduleResultUnknownDate">
        <source>Unbekanntes Datum</source>
        <translation>Date inconnue</translation>
    </message>
    <message id="moduleResultTapHint">
        <source>Tippen Sie auf einen Punkt für Details.</source>
        <translation>Touchez un point pour voir le détail.</translation>
    </message>
    <message id="moduleResultThresholdLine">
        <source>Die Linie markiert die vesk-Bestehensgrenze (60 %).</source>
        <translation>La ligne marque le seuil de réussite vesK (60 %).</translation>
    </message>
    <message id="moduleResultPointScore">
        <source>%1 %</source>
        <translation>%1 %</translation>
    </message>
    <message id="prepTipsListTitle">
        <source>Alle Tipps</source>
        <translation>Tous les conseils</translation>
    </message>
    <message id="prepTipsListEmpty">
        <source>Zurzeit sind keine Tipps verfügbar.</source>
        <translation>Aucune fiche disponible pour le moment.</translation>
    </message>
    <message id="prepTipDetailTitle">
        <source>Tipps zu diesem Teil</source>
        <translation>Conseils pour ce Teil</translation>
    </message>
    <message id="prepTipDetailAllTips">
        <source>Alle Tipps</source>
        <translation>Tous les tips</translation>
    </message>
    <message id="prepTipDetailNotFound">
        <source>Für diesen Teil gibt es noch keine Tipps.</source>
        <translation>Pas de fiche pour ce Teil pour le moment.</translation>
    </message>
    <message id="prepTipDetailStrategy">
        <source>Strategie</source>
        <translation>Stratégie</translation>
    </message>
    <message id="prepTipDetailTraps">
        <source>Typische Fallen</source>
        <translation>Pièges fréquents</translation>
    </message>
    <message id="prepTipDetailNext">
        <source>Danach</source>
        <translation>Ensuite</translation>
    </message>
    <message id="appPurposeModulesEyebrow">
        <source>01 / 04 — DIE MODULE</source>
        <translation>01 / 04 — LES MODULES</translation>
    </message>
    <message id="appPurposeTimerEyebrow">
        <source>02 / 04 — PRÜFUNGSMODUS</source>
        <translation>02 / 04 — LE MODE EXAMEN</translation>
    </message>
    <message id="appPurposeCorrectionEyebrow">
        <source>03 / 04 — KORREKTUR</source>
        <translation>03 / 04 — LA CORRECTION</translation>
    </message>
    <message id="appPurposeLiveEyebrow">
        <source>04 / 04 — SPRECHEN</source>
        <translation>04 / 04 — SPRECHEN</translation>
    </message>
    <message id="appPurposeModulesTitle">
        <source>Die fünf Prüfungsteile</source>
        <translation>Les cinq parties de l'examen</translation>
    </message>
    <message id="appPurposeModulesBody">
        <source>Hören, Lesen, Sprachbausteine, Schreiben und Sprechen. Jeder Teil hat Übungen, Zeiten und Punkte.</source>
        <translation>Hören, Lesen, Sprachbausteine, Schreiben et Sprechen. Chaque partie a ses exercices, ses durées et son score.</translation>
    </message>
    <message id="appPurposeTimerTitle">
        <source>Der echte Prüfungstimer</source>
        <translation>Le vrai chronomètre de l'examen</translation>
    </message>
    <message id="appPurposeTimerBody">
        <source>Maximal zwei Hörvorgänge, kein Zurück, Timer je Teil. Du trainierst unter Prüfungsbedingungen.</source>
        <translation>Deux écoutes maximum, pas de retour arrière, minuteur par partie. Vous vous entraînez dans les conditions du jour J.</translation>
    </message>
    <message id="appPurposeCorrectionTitle">
        <source>Eine Korrektur, die erklärt</source>
        <translation>Une correction qui explique</translation>
    </message>
    <message id="appPurposeCorrectionBody">
        <source>Jeder Fehler wird begründet, und Ihr Text wird von der KI zu Struktur, Fällen und Register geprüft.</source>
        <translation>Chaque erreur est justifiée, et votre écrit est relu par l'IA sur la structure, les cas et le registre.</translation>
    </message>
    <message id="appPurposeLiveTitle">
        <source>Mit einem Partner sprechen</source>
        <translation>Parler avec un partenaire</translation>
    </message>
    <message id="appPurposeLiveBody">
        <source>Der Sprechen-Teil wird zu zweit live geübt — mit offiziellen Prüfungsthemen.</source>
        <translation>La partie Sprechen se pratique à deux, en direct, sur les sujets officiels de l'examen.</translation>
    </message>
    <message id="appPurposeSkip">
        <source>Überspringen</source>
        <translation>Passer</translation>
    </message>
    <message id="appPurposeNext">
        <source>Weiter</source>
        <translation>Suivant</translation>
    </message>
    <message id="appPurposeContinue">
        <source>Weiter</source>
        <translation>Continuer</translation>
    </message>
    <message id="onboardingHeadline">
        <source>Kolvani ohne Sorgen</source>
        <translation>Kolvani sans soucis</translation>
    </message>
    <message id="onboardingSubtitle">
        <source>Bereiten Sie sich auf Ihre Prüfung vor</source>
        <translation>Préparez-vous pour vos examens</translation>
    </message>
    <message id="onboardingBody">
        <source>Eine interaktive Methode, um Lesen, Schreiben und Sprechen auf Deutsch in Ihrem eigenen Tempo zu lernen.</source>
        <translation>Une méthode interactive pour apprendre à lire, écrire et parler allemand à votre rythme.</translation>
    </message>
    <message id="onboardingSignIn">
        <source>Anmelden</source>
        <translation>Connexion</translation>
    </message>
    <message id="appPurposeGrammarTile">
        <source>Bausteine</source>
        <translation>Grammaire</translation>
    </message>
    <message id="appPurposeTimerPart">
        <source>TEIL 2</source>
        <translation>TEIL 2</translation>
    </message>
    <message id="appPurposeTimerListens">
        <source>Hören 2 von 2</source>
        <translation>Écoute 2 sur 2</translation>
    </message>
    <message id="appPurposeTimerNoGoingBack">
        <source>Kein Zurück</source>
        <translation>Sans retour arrière</translation>
    </message>
    <message id="appPurposeReviewSpotted">
        <source>« Fahrkarten nur am Automaten » — gut erkannt.</source>
        <translation>« Fahrkarten nur am Automaten » — bien vu.</translation>
    </message>
    <message id="appPurposeReviewNumber">
        <source>« Gleis siebzehn », nicht sieben: hören Sie das Ende der Zahl.</source>
        <translation>« Gleis siebzehn », pas sieben : écoutez la fin du nombre.</translation>
    </message>
    <message id="appPurposeReviewMissingDate">
        <source>In Ihrer E-Mail fehlt ein Ersatzdatum.</source>
        <translation>Il manque une date de remplacement dans votre e-mail.</translation>
    </message>
    <message id="appPurposeLiveYou">
        <source>Sie</source>
        <translation>vous</translation>
    </message>
    <message id="appPurposeLivePartner">
        <source>Partner</source>
        <translation>partenaire</translation>
    </message>
    <message id="appPurposeLiveBadge">
        <source>LIVE</source>
        <translation>EN DIRECT</translation>
    </message>
    <message id="shellNavHome">
        <source>Startseite</source>
        <translation>Accueil</translation>
    </message>
    <message id="shellNavPractice">
        <source>Üben</source>
        <translation>S'entraîner</translation>
    </message>
    <message id="shellNavSpeakingLive">
        <source>Sprechen Live</source>
        <translation>Sprechen live</translation>
    </message>
    <message id="shellNavExams">
        <source>Exams</source>
        <translation>Exams</translation>
    </message>
    <message id="shellNavExamDay">
        <source>Prüfungstag</source>
        <translation>Jour d'examen</translation>
    </message>
    <message id="shellNavProfile">
        <source>Profil</source>
        <translation>Profil</translation>
    </message>
    <message id="shellMenu">
        <source>Menü</source>
        <translation>Menu</translation>
    </message>
    <message id="sidebarSubtitle">
        <source>vesk-Vorbereitung</source>
        <translation>Préparation vesk</translation>
    </message>
    <message id="sidebarUserFallback">
        <source>Benutzer</source>
        <translation>Utilisateur</translation>
    </message>
    <message id="sidebarLevelFallback">
        <source>Niveau</source>
        <translation>Niveau</translation>
    </message>
    <message id="sidebarLogout">
        <source>Abmelden</source>
        <translation>Déconnexion</translation>
    </message>
    <message id="listeningExerciseLeave">
        <source>Beenden</source>
        <translation>Quitter</translation>
    </message>
    <message id="listeningExerciseModeExam">
        <source>Prüfungsmodus</source>
        <translation>Mode examen</translation>
    </message>
    <message id="listeningExerciseModeTraining">
        <source>Training</source>
        <translation>Entraînement</translation>
    </message>
    <message id="listeningPrepCountdownTitle">
        <source>Machen Sie sich bereit — die Aufnahme startet gleich.</source>
        <translation>Préparez-vous — l'audio va bientôt démarrer.</translation>
    </message>
    <message id="listeningExerciseLoading">
        <source>Audio wird vorbereitet…</source>
        <translation>Préparation de l'audio…</translation>
    </message>
    <message id="listeningExerciseOfflineLoadError">
        <source>Eine Internetverbindung ist erforderlich, um die heutige Übung zu laden.</source>
        <translation>Une connexion est nécessaire pour charger l'exercice du jour.</translation>
    </message>
    <message id="listeningExerciseRetry">
        <source>Wiederholen</source>
        <translation>Réessayer</translation>
    </message>
    <message id="listeningExerciseCheckAnswers">
        <source>Antworten prüfen</source>
        <translation>Vérifier les réponses</translation>
    </message>
    <message id="listeningExerciseSaveAnswers">
        <source>Antworten speichern</source>
        <translation>Enregistrer les réponses</translation>
    </message>
    <message id="listeningConfigCorrectionUnavailable">
        <source>Die detaillierte Korrektur ist für diesen Versuch nicht verfügbar (zu alt). Wiederholen Sie die Übung, um sie zu speichern.</source>
        <translation>Le corrigé détaillé n'est pas disponible pour cet essai (essai trop ancien). Refaites l'exercice pour l'enregistrer.</translation>
    </message>
    <message id="readingHubSubtitle">
        <source>Wählen Sie einen Teil: Texte, E-Mails oder Anzeigen — lesen und antworten.</source>
        <translation>Choisissez un Teil : textes, e-mails ou annonces — lisez puis répondez.</translation>
    </message>
    <message id="readingHubBadge">
        <source>Modul · Leseverständnis</source>
        <translation>Module · compréhension écrite</translation>
    </message>
    <message id="readingHubProgressLabel">
        <source>Fortschritt</source>
        <translation>Progression</translation>
    </message>
    <message id="readingHubStateTitle">
        <source>Übungstyp</source>
        <translation>Type d'exercice</translation>
    </message>
    <message id="readingConfigNotFound">
        <source>In Entwicklung</source>
        <translation>En cours de développement</translation>
    </message>
    <message id="readingConfigErrorTitle">
        <source>Netzwerkfehler</source>
        <translation>Erreur de réseau</translation>
    </message>
    <message id="readingConfigRetry">
        <source>Wiederholen</source>
        <translation>Réessayer</translation>
    </message>
    <message id="readingConfigCardTitle">
        <source>Einstellung</source>
        <translation>Configuration</translation>
    </message>
    <message id="readingConfigTraining">
        <source>Training</source>
        <translation>Entraînement</translation>
    </message>
    <message id="readingConfigTimed">
        <source>Zeitgesteuert</source>
        <translation>Chronométré</translation>
    </message>
    <message id="readingConfigTrainingHint">
        <source>Nehmen Sie sich Zeit zum Lesen und Analysieren.</source>
        <translation>Prenez tout votre temps pour lire et analyser les textes.</translation>
    </message>
    <message id="readingConfigTimedHint">
        <source>Der Timer wird wie in der Prüfung aktiviert.</source>
        <translation>Le minuteur est activé comme à l'examen.</translation>
    </message>
    <message id="readingConfigHistory">
        <source>Verlauf</source>
        <translation>Historique</translation>
    </message>
    <message id="readingConfigNoAttempts">
        <source>Keine Versuche aufgezeichnet</source>
        <translation>Aucun essai enregistré</translation>
    </message>
    <message id="readingConfigNoAttemptsHint">
        <source>Starten Sie Ihre erste Übung!</source>
        <translation>Lancez votre premier exercice !</translation>
    </message>
    <message id="readingConfigStart">
        <source>Übung starten</source>
        <translation>Commencer l'exercice</translation>
    </message>
    <message id="readingConfigDuration">
        <source>Dauer</source>
        <translation>Durée</translation>
    </message>
    <message id="readingConfigCorrectionUnavailable">
        <source>Die detaillierte Korrektur ist für diesen Versuch nicht verfügbar (zu alt). Wiederholen Sie die Übung, um sie zu speichern.</source>
        <translation>Le corrigé détaillé n'est pas disponible pour cet essai (essai trop ancien). Refaites l'exercice pour l'enregistrer.</translation>
    </message>
    <message id="uebenHubTitle">
        <source>Üben</source>
        <translation>S'entraîner</translation>
    </message>
    <message id="uebenHubSubtitle">
        <source>Wähle eine Fertigkeit und starte ein Teil.</source>
        <translation>Choisis une compétence et lance un Teil.</translation>
    </message>
    <message id="uebenSkillSprachbausteine">
        <source>Sprachbausteine</source>
        <translation>Grammaire en contexte</translation>
    </message>
    <message id="enrichHubSubtitle">
        <source>Zwei kurze Wege — Wortschatz oder Grammatik.</source>
        <translation>Deux pistes courtes — vocabulaire ou grammaire.</translation>
    </message>
    <message id="enrichHubBadge">
        <source>Erweiterung</source>
        <translation>Enrichissement</translation>
    </message>
    <message id="enrichGrammarSubtitle">
        <source>Thema des Tages und QCM</source>
        <translation>Thème du jour et QCM</translation>
    </message>
    <message id="enrichGrammarPrompt">
        <source>Grammatik öffnen</source>
        <translation>Ouvre Grammatik</translation>
    </message>
    <message id="enrichVocabSubtitle">
        <source>Wochenpaket</source>
        <translation>Pack de la semaine</translation>
    </message>
    <message id="enrichVocabPrompt">
        <source>Wörter der Woche</source>
        <translation>Mots de la semaine</translation>
    </message>
    <message id="enrichStubComingSoon">
        <source>Bald verfügbar</source>
        <translation>Bientôt disponible</translation>
    </message>
    <message id="grammarExamStubMessage">
        <source>Das Grammatik-Prüfungs-QCM wird angebunden, sobald die API bereit ist.</source>
        <translation>Le QCM examen Grammatik sera branché quand l’API sera prête.</translation>
    </message>
    <message id="vocabStubMessage">
        <source>Das Vokabelpaket der Woche kommt als Nächstes — vorläufig ohne API.</source>
        <translation>Le pack vocabulaire de la semaine arrive ensuite — écran temporaire sans API.</translation>
    </message>
    <message id="vocabSensesHeader">
        <source>Bedeutungen</source>
        <translation>Significations</translation>
    </message>
    <message id="vocabSensesMore">
        <source>%1 weitere Bedeutungen anzeigen</source>
        <translation>Voir %1 autres sens</translation>
    </message>
    <message id="vocabSensesLess">
        <source>Weniger anzeigen</source>
        <translation>Réduire</translation>
    </message>
    <message id="vocabConjugationHeader">
        <source>Konjugation</source>
        <translation>Conjugaison</translation>
    </message>
    <message id="vocabTensePraesens">
        <source>Präsens</source>
        <translation>Présent</translation>
    </message>
    <message id="vocabTensePraeteritum">
        <source>Präteritum</source>
        <translation>Prétérit</translation>
    </message>
    <message id="vocabTensePerfekt">
        <source>Perfekt</source>
        <translation>Parfait</translation>
    </message>
    <message id="vocabTenseKonjunktivIi">
        <source>Konjunktiv II</source>
        <translation>Subjonctif II</translation>
    </message>
    <message id="vocabTenseImperativ">
        <source>Imperativ</source>
        <translation>Impératif</translation>
    </message>
    <message id="vocabMarkLearning">
        <source>Nochmal üben</source>
        <translation>À revoir</translation>
    </message>
    <message id="vocabMarkKnown">
        <source>Kann ich</source>
        <translation>Je connais</translation>
    </message>
    <message id="vocabFactPlural">
        <source>Plural</source>
        <translation>Pluriel</translation>
    </message>
    <message id="vocabFactAuxiliary">
        <source>Hilfsverb</source>
        <translation>Auxiliaire</translation>
    </message>
    <message id="vocabFactSeparable">
        <source>Trennbares Verb</source>
        <translation>Verbe séparable</translation>
    </message>
    <message id="vocabFactPartizip">
        <source>Partizip II</source>
        <translation>Participe passé</translation>
    </message>
    <message id="vocabFactComparative">
        <source>Komparativ</source>
        <translation>Comparatif</translation>
    </message>
    <message id="vocabFactSuperlative">
        <source>Superlativ</source>
        <translation>Superlatif</translation>
    </message>
    <message id="vocabFactGoverns">
        <source>Verlangt</source>
        <translation>Régime</translation>
    </message>
    <message id="vocabCaseAkk">
        <source>Akkusativ</source>
        <translation>Accusatif</translation>
    </message>
    <message id="vocabCaseDat">
        <source>Dativ</source>
        <translation>Datif</translation>
    </message>
    <message id="vocabCaseGen">
        <source>Genitiv</source>
        <translation>Génitif</translation>
    </message>
    <message id="vocabCaseWechsel">
        <source>Wechselpräposition</source>
        <translation>Accusatif ou datif</translation>
    </message>
    <message id="vocabPosNoun">
        <source>Nomen</source>
        <translation>Noms</translation>
    </message>
    <message id="vocabPosVerb">
        <source>Verben</source>
        <translation>Verbes</translation>
    </message>
    <message id="vocabPosAdj">
        <source>Adjektive</source>
        <translation>Adjectifs</translation>
    </message>
    <message id="vocabPosAdv">
        <source>Adverbien</source>
        <translation>Adverbes</translation>
    </message>
    <message id="vocabPosPrep">
        <source>Präpositionen</source>
        <translation>Prépositions</translation>
    </message>
    <message id="vocabAskMeaningOfWord">
        <source>Was bedeutet dieses Wort?</source>
        <translation>Que signifie ce mot ?</translation>
    </message>
    <message id="vocabAskWordOfMeaning">
        <source>Welches Wort passt zu dieser Bedeutung?</source>
        <translation>Quel mot correspond à ce sens ?</translation>
    </message>
    <message id="vocabAskArticle">
        <source>Welcher Artikel?</source>
        <translation>Quel article ?</translation>
    </message>
    <message id="vocabAskPlural">
        <source>Wie lautet der Plural?</source>
        <translation>Quel est le pluriel ?</translation>
    </message>
    <message id="vocabAskAuxiliary">
        <source>Welches Hilfsverb?</source>
        <translation>Quel auxiliaire ?</translation>
    </message>
    <message id="vocabAskPartizip">
        <source>Wie lautet das Partizip II?</source>
        <translation>Quel est le participe passé ?</translation>
    </message>
    <message id="vocabAskGovernedCase">
        <source>Welchen Fall verlangt sie?</source>
        <translation>Quel cas régit-elle ?</translation>
    </message>
    <message id="vocabAskComparative">
        <source>Wie lautet der Komparativ?</source>
        <translation>Quel est le comparatif ?</translation>
    </message>
    <message id="vocabAskCloze">
        <source>Ergänze den Satz</source>
        <translation>Complète la phrase</translation>
    </message>
    <message id="vocabSummaryMeaningOfWord">
        <source>%1 · Was bedeutet dieses Wort?</source>
        <translation>%1 · Que signifie ce mot ?</translation>
    </message>
    <message id="vocabSummaryArticle">
        <source>%1 · Welcher Artikel?</source>
        <translation>%1 · Quel article ?</translation>
    </message>
    <message id="vocabSummaryPlural">
        <source>%1 · Wie lautet der Plural?</source>
        <translation>%1 · Quel est le pluriel ?</translation>
    </message>
    <message id="vocabSummaryAuxiliary">
        <source>%1 · Welches Hilfsverb?</source>
        <translation>%1 · Quel auxiliaire ?</translation>
    </message>
    <message id="vocabSummaryPartizip">
        <source>%1 · Wie lautet das Partizip II?</source>
        <translation>%1 · Quel est le participe passé ?</translation>
    </message>
    <message id="vocabSummaryGovernedCase">
        <source>%1 · Welchen Fall verlangt sie?</source>
        <translation>%1 · Quel cas régit-elle ?</translation>
    </message>
    <message id="vocabSummaryComparative">
        <source>%1 · Wie lautet der Komparativ?</source>
        <translation>%1 · Quel est le comparatif ?</translation>
    </message>
    <message id="enrichStubBack">
        <source>Zurück</source>
        <translation>Retour</translation>
    </message>
    <message id="readingExerciseLeave">
        <source>Beenden</source>
        <translation>Quitter</translation>
    </message>
    <message id="readingExerciseHeaderTitle">
        <source>Lesen · Teil %1 · %2</source>
        <translation>Lesen · Teil %1 · %2</translation>
    </message>
    <message id="readingExerciseModeTimed">
        <source>Zeitgesteuert</source>
        <translation>Chronométré</translation>
    </message>
    <message id="readingExerciseModeTraining">
        <source>Training</source>
        <translation>Entraînement</translation>
    </message>
    <message id="readingExerciseSourceTab">
        <source>Quelle</source>
        <translation>Source</translation>
    </message>
    <message id="readingExerciseAnswersTab">
        <source>Antworten</source>
        <translation>Réponses</translation>
    </message>
    <message id="readingExerciseCheckAnswers">
        <source>Antworten prüfen</source>
        <translation>Vérifier les réponses</translation>
    </message>
    <message id="readingExerciseSaveAndFinish">
        <source>Speichern und beenden</source>
        <translation>Enregistrer et terminer</translation>
    </message>
    <message id="readingExerciseRetry">
        <source>Wiederholen</source>
        <translation>Réessayer</translation>
    </message>
    <message id="readingExerciseLoadFailed">
        <source>Etwas ist schiefgelaufen. Bitte versuchen Sie es erneut.</source>
        <translation>Une erreur est survenue. Réessayez.</translation>
    </message>
    <message id="readingExerciseTourTitle">
        <source>Antworten und prüfen</source>
        <translation>Répondez et validez</translation>
    </message>
    <message id="readingExerciseTourDescription">
        <source>Lies die Texte, beantworte die Fragen und prüfe deine Antworten mit dieser Schaltfläche. Während dieser Tour wird nichts gespeichert.</source>
        <translation>Lisez les textes, répondez aux questions, puis utilisez ce bouton pour vérifier vos réponses. Pendant ce tour, rien n'est enregistré.</translation>
    </message>
    <message id="readingRemarkNothingToScore">
        <source>Für diesen Teil gibt es nichts zu bewerten.</source>
        <translation>Aucun élément à évaluer pour ce Teil.</translation>
    </message>
    <message id="readingRemarkNoCorrect">
        <source>Noch keine richtige Antwort. Lesen Sie den Text erneut und versuchen Sie es noch einmal.</source>
        <translation>Aucune réponse correcte. Relisez le texte et réessayez.</translation>
    </message>
    <message id="readingRemarkWeak">
        <source>Noch ein schwaches Ergebnis: nehmen Sie sich Zeit, jede Aussage der passenden Überschrift oder Anzeige zuzuordnen.</source>
        <translation>Score encore fragile : prenez le temps de relier chaque idée au bon intitulé ou à la bonne annonce.</translation>
    </message>
    <message id="readingRemarkProgress">
        <source>Guter Fortschritt: achten Sie stärker auf Details und Zeitmanagement.</source>
        <translation>Bon progrès : affinez la lecture des détails et la gestion du temps.</translation>
    </message>
    <message id="readingRemarkSolid">
        <source>Solide Leistung: bleiben Sie dran und variieren Sie die Texte.</source>
        <translation>Solide : continuez sur cette lancée en variant les textes.</translation>
    </message>
    <message id="readingRemarkStrong">
        <source>Sehr gute Leistung: Sie erfassen die wesentlichen Punkte gut.</source>
        <translation>Très bon niveau : vous identifiez bien l’essentiel.</translation>
    </message>
    <message id="readingRemarkFull">
        <source>Volle Punktzahl bei diesem Versuch: alle erwarteten Antworten sind richtig.</source>
        <translation>Parfait sur cet essai : toutes les réponses attendues sont correctes.</translation>
    </message>
    <message id="examsResultCorrectionUnavailable">
        <source>Die detaillierte Korrektur ist für diesen Versuch nicht verfügbar (zu alt). Wiederholen Sie die Übung, um sie zu speichern.</source>
        <translation>Le corrigé détaillé n'est pas disponible pour cet essai (essai trop ancien). Refaites l'exercice pour l'enregistrer.</translation>
    </message>
    <message id="examsResultBack">
        <source>Zurück</source>
        <translation>Retour</translation>
    </message>
    <message id="homeHeaderLabel">
        <source>Start</source>
        <translation>Accueil</translation>
    </message>
    <message id="homeGreetingHello">
        <source>Hallo %1</source>
        <translation>Bonjour %1</translation>
    </message>
    <message id="homeUserFallback">
        <source>Benutzer</source>
        <translation>Utilisateur</translation>
    </message>
    <message id="homeTakeExam">
        <source>Prüfung ablegen</source>
        <translation>Passer un examen</translation>
    </message>
    <message id="homeLoadError">
        <source>Etwas ist schiefgelaufen. Bitte versuchen Sie es erneut.</source>
        <translation>Une erreur est survenue. Réessayez.</translation>
    </message>
    <message id="homeRetry">
        <source>Wiederholen</source>
        <translation>Réessayer</translation>
    </message>
    <message id="homeSessionTodayLabel">
        <source>Ihre Sitzung heute</source>
        <translation>Votre séance du jour</translation>
    </message>
    <message id="homeSessionHorenTeil2Title">
        <source>Hören, Teil 2 — kurze Durchsagen und Nachrichten</source>
        <translation>Hören, Teil 2 — annonces et messages courts</translation>
    </message>
    <message id="homeSessionWeaknessHoren">
        <source>Ihre gemessene Schwäche diese Woche: %1 % bei Hörfragen mit Zahlen und Uhrzeiten.</source>
        <translation>Votre point faible mesuré cette semaine : %1 % sur les questions d'écoute avec chiffres et horaires.</translation>
    </message>
    <message id="homeSessionDurationLabel">
        <source>Dauer</source>
        <translation>Durée</translation>
    </message>
    <message id="homeSessionDurationValue">
        <source>%1 Min.</source>
        <translation>%1 min</translation>
    </message>
    <message id="homeSessionModeLabel">
        <source>Modus</source>
        <translation>Mode</translation>
    </message>
    <message id="homeSessionListensLabel">
        <source>Hörversuche</source>
        <translation>Écoutes</translation>
    </message>
    <message id="homeSessionListensValue">
        <source>%1 max</source>
        <translation>%1 max</translation>
    </message>
    <message id="homeStartSession">
        <source>Sitzung starten</source>
        <translation>Commencer la séance</translation>
    </message>
    <message id="homeChooseOther">
        <source>Etwas anderes wählen</source>
        <translation>Choisir autre chose</translation>
    </message>
    <message id="homeDailyGoal">
        <source>Tagesziel</source>
        <translation>Objectif quotidien</translation>
    </message>
    <message id="homePercentValue">
        <source>%1 %</source>
        <translation>%1 %</translation>
    </message>
    <message id="homeWeekdayInitials">
        <source>M D M D F S S</source>
        <translation>L M M J V S D</translation>
    </message>
    <message id="homeStreakWithRecord">
        <source>%1 Tage in Folge · Rekord %2</source>
        <translation>%1 jours d'affilée · record %2</translation>
    </message>
    <message id="homeStreakHint">
        <source>Eine Sitzung heute hält die Serie.</source>
        <translation>Une séance aujourd'hui garde la série.</translation>
    </message>
    <message id="homeThisWeek">
        <source>Diese Woche</source>
        <translation>Cette semaine</translation>
    </message>
    <message id="homeWeekTimeValue">
        <source>%1 / %2</source>
        <translation>%1 / %2</translation>
    </message>
    <message id="homeAttemptsLabel">
        <source>Versuche</source>
        <translation>Tentatives</translation>
    </message>
    <message id="homeAttemptsSummary">
        <source>%1 davon %2 unter der Schwelle</source>
        <translation>%1 dont %2 sous le seuil</translation>
    </message>
    <message id="homeDurationMinutesOnly">
        <source>%1 Min.</source>
        <translation>%1 min</translation>
    </message>
    <message id="homeDurationHoursMinutes">
        <source>%1 Std. %2</source>
        <translation>%1 h %2</translation>
    </message>
    <message id="homeDurationHoursOnly">
        <source>%1 Std.</source>
        <translation>%1 h</translation>
    </message>
    <message id="homeSkillsTitle">
        <source>Erfolg nach Kompetenz</source>
        <translation>Réussite par compétence</translation>
    </message>
    <message id="homeReadinessExamName">
        <source>vesk B1+ Beruf</source>
        <translation>vesk B1+ Beruf</translation>
    </message>
    <message id="homeReadinessScore">
        <source>%1 / 100 · %2 diese Woche</source>
        <translation>%1 / 100 · %2 cette semaine</translation>
    </message>
    <message id="homeReadyForExam">
        <source>Bereit für die Prüfung</source>
        <translation>Prêt pour l'examen</translation>
    </message>
    <message id="homeNotEnoughData">
        <source>Noch nicht genug Daten</source>
        <translation>Pas encore assez de données</translation>
    </message>
    <message id="homeNotPractisedYet">
        <source>Noch nicht geübt</source>
        <translation>Pas encore pratiqué</translation>
    </message>
    <message id="homeSkillsThresholdHint">
        <source>Die vertikale Linie markiert die vesk-Bestehensgrenze (%1 %).</source>
        <translation>Le trait vertical marque le seuil de réussite vesK (%1 %).</translation>
    </message>
    <message id="homeRecentAttempts">
        <source>Letzte Versuche</source>
        <translation>Dernières tentatives</translation>
    </message>
    <message id="homeNoAttemptsYet">
        <source>Noch keine Versuche</source>
        <translation>Aucune tentative pour le moment</translation>
    </message>
    <message id="homeNoAttemptsHint">
        <source>Starte eine Sitzung, um hier deine Ergebnisse zu sehen.</source>
        <translation>Lancez une séance pour voir vos résultats ici.</translation>
    </message>
    <message id="homeAttemptTitle">
        <source>%1, Teil %2</source>
        <translation>%1, Teil %2</translation>
    </message>
    <message id="homeAttemptMeta">
        <source>%1 · Modus %2</source>
        <translation>%1 · mode %2</translation>
    </message>
    <message id="homeModuleHoren">
        <source>Hören</source>
        <translation>Écouter</translation>
    </message>
    <message id="homeModuleSprechen">
        <source>Sprechen Teile</source>
        <translation>Sprechen Teile</translation>
    </message>
    <message id="homeModuleLesen">
        <source>Lesen</source>
        <translation>Lire</translation>
    </message>
    <message id="homeModuleSchreiben">
        <source>Schreiben</source>
        <translation>Écrire</translation>
    </message>
    <message id="homeModuleSprachbausteine">
        <source>Sprachbausteine</source>
        <translation>Grammaire en contexte</translation>
    </message>
    <message id="homeModePractice">
        <source>Training</source>
        <translation>Entraînement</translation>
    </message>
    <message id="homeModeExam">
        <source>Prüfung</source>
        <translation>Examen</translation>
    </message>
    <message id="homeRelativeYesterday">
        <source>Gestern</source>
        <translation>Hier</translation>
    </message>
    <message id="homeRelativeTwoDaysAgo">
        <source>Vor 2 Tagen</source>
        <translation>Il y a 2 jours</translation>
    </message>
    <message id="homeRelativeThreeDaysAgo">
        <source>Vor 3 Tagen</source>
        <translation>Il y a 3 jours</translation>
    </message>
    <message id="homeRelativeThisWeek">
        <source>Diese Woche</source>
        <translation>Cette semaine</translation>
    </message>
    <message id="examsOverline">
        <source>Training · vesK B1</source>
        <translation>Entraînement · vesK B1</translation>
    </message>
    <message id="examsTitle">
        <source>Exams</source>
        <translation>Exams</translation>
    </message>
    <message id="examsSubtitle">
        <source>Alle verfügbaren Übungen, nach Modul sortiert. Wähle die Übung, die du bearbeiten möchtest.</source>
        <translation>Tous les exercices disponibles, classés par module. Choisissez celui que vous voulez travailler.</translation>
    </message>
    <message id="examsSearchHint">
        <source>Übung suchen</source>
        <translation>Rechercher un exercice</translation>
    </message>
    <message id="examsFilterButton">
        <source>Filtern</source>
        <translation>Filtrer</translation>
    </message>
    <message id="examsFilterModule">
        <source>Modul</source>
        <translation>Module</translation>
    </message>
    <message id="examsFilterStatus">
        <source>Status</source>
        <translation>État</translation>
    </message>
    <message id="examsFilterSource">
        <source>Quelle</source>
        <translation>Source</translation>
    </message>
    <message id="examsFilterAll">
        <source>Alle</source>
        <translation>Tous</translation>
    </message>
    <message id="examsCountAll">
        <source>%1 Übungen</source>
        <translation>%1 exercices</translation>
    </message>
    <message id="examsCountFiltered">
        <source>%1 von %2 Übungen</source>
        <translation>%1 sur %2 exercices</translation>
    </message>
    <message id="examsResetFilters">
        <source>Filter zurücksetzen</source>
        <translation>Réinitialiser les filtres</translation>
    </message>
    <message id="examsLoadError">
        <source>Netzwerkfehler</source>
        <translation>Erreur de réseau</translation>
    </message>
    <message id="examsRetry">
        <source>Wiederholen</source>
        <translation>Réessayer</translation>
    </message>
    <message id="examsEmptyTitle">
        <source>Keine passende Übung</source>
        <translation>Aucun exercice ne correspond</translation>
    </message>
    <message id="examsEmptyHint">
        <source>Versuche ein anderes Stichwort oder entferne einen Filter.</source>
        <translation>Essayez un autre mot-clé ou retirez un filtre.</translation>
    </message>
    <message id="examsGroupCompleted">
        <source>%1 / %2 abgeschlossen</source>
        <translation>%1 / %2 terminés</translation>
    </message>
    <message id="examsGroupCollapse">
        <source>Einklappen</source>
        <translation>Réduire</translation>
    </message>
    <message id="examsGroupShowAll">
        <source>Alle %1 Übungen anzeigen</source>
        <translation>Voir les %1 exercices</translation>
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
        <translation>Grammaire en contexte</translation>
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
        <translation>Jamais ouvert</translation>
    </message>
    <message id="examsStatusInProgress">
        <source>In Bearbeitung</source>
        <translation>En cours</translation>
    </message>
    <message id="examsStatusCompleted">
        <source>Abgeschlossen</source>
        <translation>Terminé</translation>
    </message>
    <message id="examsSourceOfficial">
        <source>Offiziell vesK</source>
        <translation>Officiel vesK</translation>
    </message>
    <message id="examsSourceKolvani">
        <source>Kolvani</source>
        <translation>Kolvani</translation>
    </message>
    <message id="examsSortRecent">
        <source>Sortieren: neueste</source>
        <translation>Trier : plus récents</translation>
    </message>
    <message id="examsSortName">
        <source>Sortieren: Name</source>
        <translation>Trier : nom</translation>
    </message>
    <message id="examsSortScore">
        <source>Sortieren: Punktzahl</source>
        <translation>Trier : score obtenu</translation>
    </message>
    <message id="examsSortTodo">
        <source>Sortieren: zuerst erledigen</source>
        <translation>Trier : à faire d'abord</translation>
    </message>
    <message id="examsCtaView">
        <source>Übung ansehen</source>
        <translation>Voir l'exercice</translation>
    </message>
    <message id="examsCtaRetry">
        <source>Wiederholen</source>
        <translation>Refaire</translation>
    </message>
    <message id="examsCtaResume">
        <source>Fortsetzen</source>
        <translation>Reprendre</translation>
    </message>
    <message id="examsCtaStart">
        <source>Starten</source>
        <translation>Lancer</translation>
    </message>
    <message id="examsWhenOpen">
        <source>offen</source>
        <translation>à faire</translation>
    </message>
    <message id="examsDurationMinutes">
        <source>%1 Min.</source>
        <translation>%1 min</translation>
    </message>
    <message id="examsScorePercent">
        <source>%1 %</source>
        <translation>%1 %</translation>
    </message>
    <message id="examDayErrorNetwork">
        <source>Netzwerkfehler</source>
        <translation>Erreur de réseau</translation>
    </message>
    <message id="examDayErrorNotOpen">
        <source>Diese Prüfung ist derzeit nicht geöffnet.</source>
        <translation>Cet examen n'est pas ouvert actuellement.</translation>
    </message>
    <message id="examDayErrorNotParticipant">
        <source>Sie sind für diese Prüfung nicht angemeldet.</source>
        <translation>Vous n'êtes pas inscrit à cet examen.</translation>
    </message>
    <message id="examDayErrorBlockOutOfOrder">
        <source>Beenden Sie zuerst den vorherigen Block.</source>
        <translation>Terminez d'abord le bloc précédent.</translation>
    </message>
    <message id="examDayErrorCancelled">
        <source>Ihr Zentrum hat diese Prüfung abgesagt.</source>
        <translation>Votre centre a annulé cette session.</translation>
    </message>
    <message id="examDayErrorGeneric">
        <source>Etwas ist schiefgelaufen. Bitte erneut versuchen.</source>
        <translation>Une erreur est survenue. Réessayez.</translation>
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
        <translation>Pas commencé</translation>
    </message>
    <message id="examDayBlockStateRunning">
        <source>Läuft</source>
        <translation>En cours</translation>
    </message>
    <message id="examDayBlockStateExpired">
        <source>Zeit abgelaufen</source>
        <translation>Temps écoulé</translation>
    </message>
    <message id="examDayBlockStateSubmitted">
        <source>Abgegeben</source>
        <translation>Rendu</translation>
    </message>
    <message id="examDaySessionScheduled">
        <source>Geplant</source>
        <translation>Planifié</translation>
    </message>
    <message id="examDaySessionOpen">
        <source>Geöffnet</source>
        <translation>Ouvert</translation>
    </message>
    <message id="examDaySessionClosed">
        <source>Beendet</source>
        <translation>Terminé</translation>
    </message>
    <message id="examDaySessionCancelled">
        <source>Abgesagt</source>
        <translation>Annulé</translation>
    </message>
    <message id="examDayOutcomePassed">
        <source>Bestanden</source>
        <translation>Réussi</translation>
    </message>
    <message id="examDayOutcomeFailed">
        <source>Nicht bestanden</source>
        <translation>Non réussi</translation>
    </message>
    <message id="examDayOutcomeIncomplete">
        <source>Bewertung ausstehend</source>
        <translation>Notes en attente</translation>
    </message>
    <message id="examDaySkillLesen">
        <source>Lesen</source>
        <translation>Lire</translation>
    </message>
    <message id="examDaySkillSprachbausteine">
        <source>Sprachbausteine</source>
        <translation>Grammaire en contexte</translation>
    </message>
    <message id="examDaySkillHoeren">
        <source>Hören</source>
        <translation>Écouter</translation>
    </message>
    <message id="examDaySkillSchreiben">
        <source>Schreiben</source>
        <translation>Écrire</translation>
    </message>
    <message id="examDaySkillSprechen">
        <source>Sprechen</source>
        <translation>Parler</translation>
    </message>
    <message id="examDayResultTitle">
        <source>Ihr Ergebnis</source>
        <translation>Votre résultat</translation>
    </message>
    <message id="examDayResultNotReleasedTitle">
        <source>Ihr Zentrum hat die Ergebnisse noch nicht veröffentlicht.</source>
        <translation>Votre centre n'a pas encore publié les résultats.</translation>
    </message>
    <message id="examDayResultNotReleasedHint">
        <source>Das ist normal: Ergebnisse können Stunden oder Tage dauern. Sie werden benachrichtigt.</source>
        <translation>C'est normal : les résultats peuvent prendre des heures ou des jours. Vous serez notifié.</translation>
    </message>
    <message id="examDayResultAwaitingCentre">
        <source>Wartet auf Ihr Zentrum</source>
        <translation>En attente de votre centre</translation>
    </message>
    <message id="examDayResultWritten">
        <source>Schriftlich</source>
        <translation>Écrit</translation>
    </message>
    <message id="examDayResultOral">
        <source>Mündlich</source>
        <translation>Oral</translation>
    </message>
    <message id="examDayResultHalfPoints">
        <source>%1 / %2 Punkte</source>
        <translation>%1 / %2 points</translation>
    </message>
    <message id="examDayResultReached">
        <source>Erreicht</source>
        <translation>Atteint</translation>
    </message>
    <message id="examDayResultNotReached">
        <source>Nicht erreicht</source>
        <translation>Non atteint</translation>
    </message>
    <message id="examDayResultRule">
        <source>vesk verlangt 60 % im schriftlichen und 60 % im mündlichen Teil, getrennt. Ein gutes schriftliches Ergebnis gleicht einen schwachen mündlichen Teil nicht aus.</source>
        <translation>vesk exige 60 % de l'écrit et 60 % de l'oral, séparément. Un bon écrit ne compense pas un oral faible.</translation>
    </message>
    <message id="examDayResultSectionLabel">
        <source>%1 · Teil %2</source>
        <translation>%1 · Teil %2</translation>
    </message>
    <message id="grammarTrackHeuteSubtitle">
        <source>Lektion + Übungen des Tages</source>
        <translation>Leçon + exercices du jour</translation>
    </message>
    <message id="grammarTrackHeutePrompt">
        <source>Automatisches Thema des Tages</source>
        <translation>Thème automatique du jour</translation>
    </message>
    <message id="grammarTrackQcmSubtitle">
        <source>3 Stufen · mit Timer</source>
        <translation>3 niveaux · avec minuteur</translation>
    </message>
    <message id="grammarTrackQcmPrompt">
        <source>Dort weitermachen, wo du aufgehört hast</source>
        <translation>Reprendre où tu t’es arrêté</translation>
    </message>
    <message id="grammarChoiceTitle">
        <source>Wie möchtest du üben?</source>
        <translation>Comment t’entraîner ?</translation>
    </message>
    <message id="grammarChoiceDescription">
        <source>Lektion des Tages oder Prüfungs-QCM.</source>
        <translation>Leçon du jour ou QCM type examen.</translation>
    </message>
    <message id="grammarLessonDay">
        <source>Tag %1</source>
        <translation>Jour %1</translation>
    </message>
    <message id="grammarLessonRule">
        <source>Regel</source>
        <translation>Règle</translation>
    </message>
    <message id="grammarLessonNotes">
        <source>Hinweise</source>
        <translation>Notes</translation>
    </message>
    <message id="grammarLessonExamples">
        <source>Beispiele</source>
        <translation>Exemples</translation>
    </message>
    <message id="grammarLessonFinish">
        <source>Lektion abschließen</source>
        <translation>Terminer la leçon</translation>
    </message>
    <message id="grammarLessonContinueExercises">
        <source>Übungen fortsetzen</source>
        <translation>Continuer les exercices</translation>
    </message>
    <message id="speakingSttStartFailed">
        <source>Das Mikrofon konnte nicht gestartet werden. Bitte erneut versuchen.</source>
        <translation>Impossible de démarrer le micro. Veuillez réessayer.</translation>
    </message>
    <message id="speakingSttStoppedAfterErrors">
        <source>Die Spracherkennung wurde nach wiederholten Fehlern beendet. Schalten Sie das Mikrofon erneut ein.</source>
        <translation>La reconnaissance vocale s'est arrêtée après des erreurs répétées. Réactivez le micro.</translation>
    </message>
    <message id="speakingPeerRoomRateLimited">
        <source>Zu viele Räume erstellt. Bitte in einer Minute erneut versuchen.</source>
        <translation>Trop de salles créées. Réessayez dans une minute.</translation>
    </message>
    <message id="speakingPeerRoomNotFound">
        <source>Dieser Raum existiert nicht oder ist abgelaufen.</source>
        <translation>Cette salle n'existe pas ou a expiré.</translation>
    </message>
    <message id="speakingPeerInvalidCode">
        <source>Ungültige Raum-ID. Prüfen Sie den Link oder fordern Sie eine neue Einladung an.</source>
        <translation>Identifiant de salle invalide. Vérifiez le lien ou demandez une nouvelle invitation.</translation>
    </message>
    <message id="speakingPeerRoomFull">
        <source>Dieser Raum ist voll. Bitten Sie Ihren Partner, eine neue Sitzung zu erstellen.</source>
        <translation>Cette salle est complète. Demandez à votre partenaire de créer une nouvelle session.</translation>
    </message>
    <message id="speakingPeerSignalingUnauthorized">
        <source>Sie sind für diesen Raum nicht autorisiert.</source>
        <translation>Vous n'êtes pas autorisé pour cette salle.</translation>
    </message>
    <message id="speakingPeerDisplayNameRequired">
        <source>Anzeigename ist erforderlich.</source>
        <translation>Le nom d'affichage est obligatoire.</translation>
    </message>
    <message id="speakingPeerDisplayNameTooLong">
        <source>Der Anzeigename darf höchstens 100 Zeichen lang sein.</source>
        <translation>Le nom d'affichage ne peut pas dépasser 100 caractères.</translation>
    </message>
    <message id="speakingPeerLobbyDisplayNameTooLong">
        <source>Für die Partnersuche darf der Name höchstens 30 Zeichen lang sein.</source>
        <translation>Pour la recherche, le nom doit faire au plus 30 caractères.</translation>
    </message>
    <message id="speakingPeerLobbyDisplayNameNoDigits">
        <source>Für die Partnersuche darf der Name keine Ziffern enthalten.</source>
        <translation>Pour la recherche, le nom ne doit pas contenir de chiffres.</translation>
    </message>
    <message id="speakingPeerLeaveTitle">
        <source>Sitzung verlassen?</source>
        <translation>Quitter la session ?</translation>
    </message>
    <message id="speakingPeerLeaveMessage">
        <source>Sie kehren zum Sprechen-Bildschirm zurück. Ihr Partner wird getrennt.</source>
        <translation>Vous retournerez à l'écran Sprechen. Votre partenaire sera déconnecté.</translation>
    </message>
    <message id="speakingPeerCancel">
        <source>Abbrechen</source>
        <translation>Annuler</translation>
    </message>
    <message id="speakingPeerLeaveAction">
        <source>Verlassen</source>
        <translation>Quitter</translation>
    </message>
    <message id="signInWaitTitle">
        <source>Anmeldung wird noch geprüft</source>
        <translation>Vérification de la connexion en cours</translation>
    </message>
    <message id="signInWaitText">
        <source>Der Passwortspeicher des Systems hat nicht rechtzeitig geantwortet. Falls er nach einem Passwort fragt, entsperren Sie ihn und wählen Sie dann „Erneut versuchen“.</source>
        <translation>Le trousseau de mots de passe du système n’a pas répondu à temps. S’il demande un mot de passe, déverrouillez-le, puis choisissez « Réessayer ».</translation>
    </message>
    <message id="signInWaitRetry">
        <source>Erneut versuchen</source>
        <translation>Réessayer</translation>
    </message>
    <message id="listeningPlaybackFailed">
        <source>Die Aufnahme konnte nicht abgespielt werden. Prüfen Sie die Tonausgabe (Lautsprecher oder Kopfhörer) und drücken Sie erneut auf Abspielen.</source>
        <translation>L’enregistrement n’a pas pu être lu. Vérifiez votre sortie audio (haut-parleurs ou casque), puis appuyez à nouveau sur lecture.</translation>
    </message>
    <message id="writingLeave">
        <source>Beenden</source>
        <translation>Quitter</translation>
    </message>
    <message id="writingTeilTitle">
        <source>Teil %1</source>
        <translation>Partie %1</translation>
    </message>
    <message id="writingTextHint">
        <source>Schreiben Sie Ihren Text hier…</source>
        <translation>Écrivez votre texte ici…</translation>
    </message>
    <message id="writingTextRequired">
        <source>Schreiben Sie Ihren Text, bevor Sie absenden.</source>
        <translation>Écrivez votre texte avant de valider.</translation>
    </message>
    <message id="writingExerciseShowcaseTitle">
        <source>Schreiben und prüfen</source>
        <translation>Rédigez et validez</translation>
    </message>
    <message id="writingExerciseShowcaseDescription">
        <source>Lies die Aufgabe, gib deinen Text ein und prüfe ihn mit dieser Schaltfläche. Während dieser Tour wird nichts gespeichert (im Demo-Modus kann außerhalb der Tour ein Kontingent gelten).</source>
        <translation>Lisez la consigne, saisissez votre texte, puis utilisez ce bouton pour le faire corriger. Pendant ce tour, rien n'est enregistré (en démo, un quota peut s'appliquer hors tour).</translation>
    </message>
    <message id="writingSubmit">
        <source>Absenden</source>
        <translation>Valider</translation>
    </message>
    <message id="writingBriefTab">
        <source>Aufgabe</source>
        <translation>Consigne</translation>
    </message>
    <message id="writingTextTab">
        <source>Ihr Text</source>
        <translation>Votre texte</translation>
    </message>
    <message id="writingSubmitReceivedTitle">
        <source>Antwort gesendet</source>
        <translation>Réponse envoyée</translation>
    </message>
    <message id="writingSubmitReceivedMessage">
        <source>Die Korrektur wird angezeigt, sobald sie fertig ist.</source>
        <translation>La correction s'affichera dès qu'elle sera prête.</translation>
    </message>
    <message id="writingCorrectionReadyTitle">
        <source>Korrektur bereit</source>
        <translation>Correction disponible</translation>
    </message>
    <message id="writingCorrectionScoreLine">
        <source>Punktzahl: %1 %</source>
        <translation>Score : %1 %</translation>
    </message>
    <message id="writingCorrectionReadyTapHint">
        <source>Tippen Sie, um die vollständige Korrektur anzuzeigen.</source>
        <translation>Touchez pour voir la correction complète.</translation>
    </message>
    <message id="writingCorrectionReadyMessage">
        <source>Punktzahl: %1 %
Tippen Sie, um die vollständige Korrektur anzuzeigen.</source>
        <translation>Score : %1 %
Touchez pour voir la correction complète.</translation>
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
        <translation>Erreur de réseau</translation>
    </message>
    <message id="writingPrepPlannedOrder">
        <source>Leitpunkte — geplante Reihenfolge</source>
        <translation>Leitpunkte — ordre prévu</translation>
    </message>
    <message id="writingPrepChecklist">
        <source>Checkliste</source>
        <translation>Checklist</translation>
    </message>
    <message id="grammarQcmLockedNotice">
        <source>Schließe die vorherige Stufe ab, um diese freizuschalten.</source>
        <translation>Termine le niveau précédent pour débloquer celui-ci.</translation>
    </message>
    <message id="grammarQcmRemarkRetry">
        <source>Lies die Lektion noch einmal und versuche es erneut.</source>
        <translation>Revois la leçon et réessaie.</translation>
    </message>
    <message id="grammarQcmRemarkWell">
        <source>Gut gemacht — bis morgen.</source>
        <translation>Bien joué — continue demain.</translation>
    </message>
    <message id="grammarQcmLevelTitle">
        <source>Stufe %1</source>
        <translation>Niveau %1</translation>
    </message>
    <message id="grammarQcmLevelEasy">
        <source>Grundlagen · kurze Karten</source>
        <translation>Bases · cartes courtes</translation>
    </message>
    <message id="grammarQcmLevelMedium">
        <source>Mittel · mehr Fallen</source>
        <translation>Intermédiaire · plus de pièges</translation>
    </message>
    <message id="grammarQcmLevelHard">
        <source>Fortgeschritten · höheres Tempo</source>
        <translation>Avancé · rythme soutenu</translation>
    </message>
    <message id="grammarQcmOpenConfig">
        <source>Konfiguration öffnen</source>
        <translation>Ouvrir la configuration</translation>
    </message>
    <message id="grammarQcmOverline">
        <source>Grammatik QCM</source>
        <translation>Grammatik QCM</translation>
    </message>
    <message id="grammarQcmPickLevel">
        <source>Stufe wählen</source>
        <translation>Choisis un niveau</translation>
    </message>
    <message id="grammarQcmIntro">
        <source>Teste dein Niveau: starte mit der ersten Stufe und schalte die nächsten durch Fortschritt frei.</source>
        <translation>Teste ton niveau : commence par le premier, puis débloque les suivants en progressant.</translation>
    </message>
    <message id="grammarQcmProgress">
        <source>Fortschritt</source>
        <translation>Progression</translation>
    </message>
    <message id="grammarQcmConfigNotFound">
        <source>In Entwicklung</source>
        <translation>En cours de développement</translation>
    </message>
    <message id="grammarQcmConfigErrorTitle">
        <source>Netzwerkfehler</source>
        <translation>Erreur de réseau</translation>
    </message>
    <message id="grammarQcmConfigRetry">
        <source>Wiederholen</source>
        <translation>Réessayer</translation>
    </message>
    <message id="grammarQcmConfigTitle">
        <source>Konfiguration</source>
        <translation>Configuration</translation>
    </message>
    <message id="grammarQcmConfigPractice">
        <source>Training</source>
        <translation>Entraînement</translation>
    </message>
    <message id="grammarQcmConfigExam">
        <source>Prüfung</source>
        <translation>Examen</translation>
    </message>
    <message id="grammarQcmConfigPracticeHint">
        <source>MCQ-Karten ohne Timer. Ihr Ergebnis erscheint in der Historie dieses Teils.</source>
        <translation>Cartes QCM sans minuteur. Votre score s'ajoute à l'historique de ce Teil.</translation>
    </message>
    <message id="grammarQcmConfigExamHint">
        <source>Timer aktiv — wie eine Mini-Prüfung.</source>
        <translation>Minuteur actif — comme un mini-examen.</translation>
    </message>
    <message id="grammarQcmConfigHistory">
        <source>Verlauf</source>
        <translation>Historique</translation>
    </message>
    <message id="grammarQcmConfigNoAttempts">
        <source>Noch keine Versuche</source>
        <translation>Aucun essai enregistré</translation>
    </message>
    <message id="grammarQcmConfigNoAttemptsHint">
        <source>Starten Sie Ihren ersten Kartensatz!</source>
        <translation>Lancez votre première série de cartes !</translation>
    </message>
    <message id="grammarQcmConfigStart">
        <source>Starten</source>
        <translation>Commencer</translation>
    </message>
    <message id="grammarQcmConfigDuration">
        <source>Dauer</source>
        <translation>Durée</translation>
    </message>
    <message id="grammarQcmResume">
        <source>Weiter bei Karte %1 / %2</source>
        <translation>Reprise à la carte %1 / %2</translation>
    </message>
    <message id="grammarQcmCardOf">
        <source> · Karte %1 von %2</source>
        <translation> · carte %1 sur %2</translation>
    </message>
    <message id="grammarQcmPoints">
        <source>Punkte %1</source>
        <translation>Score %1</translation>
    </message>
    <message id="grammarQcmCheck">
        <source>Prüfen</source>
        <translation>Vérifier</translation>
    </message>
    <message id="grammarQcmFinish">
        <source>Beenden</source>
        <translation>Terminer</translation>
    </message>
    <message id="grammarQcmNextCard">
        <source>Nächste Karte</source>
        <translation>Carte suivante</translation>
    </message>
    <message id="grammarQcmClozeLabel">
        <source>Lücke ausfüllen</source>
        <translation>Complète le trou</translation>
    </message>
    <message id="grammarQcmClozeHint">
        <source>Deine Antwort</source>
        <translation>Ta réponse</translation>
    </message>
    <message id="grammarQcmMcqLabel">
        <source>Wählen Sie die richtige Form</source>
        <translation>Choisissez la forme correcte</translation>
    </message>
    <message id="grammarQcmVerdictRight">
        <source>Richtig!</source>
        <translation>Correct !</translation>
    </message>
    <message id="grammarQcmVerdictWrong">
        <source>Nicht ganz</source>
        <translation>Pas tout à fait</translation>
    </message>
    <message id="grammarQcmCorrectAnswer">
        <source>Richtige Antwort:</source>
        <translation>Bonne réponse :</translation>
    </message>
    <message id="grammarResultYourAnswer">
        <source>Deine Antwort: %1</source>
        <translation>Ta réponse : %1</translation>
    </message>
    <message id="grammarResultUnavailable">
        <source>Die detaillierte Korrektur ist für diesen Versuch nicht verfügbar (zu alt). Wiederholen Sie die Übung, um sie zu speichern.</source>
        <translation>Le corrigé détaillé n'est pas disponible pour cet essai (essai trop ancien). Refaites l'exercice pour l'enregistrer.</translation>
    </message>
    <message id="grammarResultRetry">
        <source>Wiederholen</source>
        <translation>Réessayer</translation>
    </message>
    <message id="vocabHeroOverline">
        <source>Wörter der Woche</source>
        <translation>Mots de la semaine</translation>
    </message>
    <message id="vocabHeroTitle">
        <source>Modelltest %1</source>
        <translation>Modelltest %1</translation>
    </message>
    <message id="vocabCountKnown">
        <source>Gekonnt</source>
        <translation>Acquis</translation>
    </message>
    <message id="vocabCountLearning">
        <source>Üben</source>
        <translation>À revoir</translation>
    </message>
    <message id="vocabCountNew">
        <source>Neu</source>
        <translation>Nouveaux</translation>
    </message>
    <message id="vocabHeroDeck">
        <source>Wörter-Stapel</source>
        <translation>Paquet à swiper</translation>
    </message>
    <message id="vocabHeroQuiz">
        <source>Multiple-Choice-Quiz</source>
        <translation>Quiz à choix multiples</translation>
    </message>
    <message id="vocabSearchHint">
        <source>Wort suchen</source>
        <translation>Chercher un mot</translation>
    </message>
    <message id="vocabEmptyGroup">
        <source>Noch keine Wörter in dieser Gruppe</source>
        <translation>Pas encore de mots dans ce groupe</translation>
    </message>
    <message id="vocabNoSearchResult">
        <source>Kein Wort gefunden</source>
        <translation>Aucun mot trouvé</translation>
    </message>
    <message id="vocabQuizNotEnoughWords">
        <source>Noch nicht genug Wörter für ein Quiz</source>
        <translation>Pas encore assez de mots pour un quiz</translation>
    </message>
    <message id="vocabQuizRound">
        <source>Runde %1</source>
        <translation>Manche %1</translation>
    </message>
    <message id="vocabQuizStreak">
        <source>%1 in Folge</source>
        <translation>%1 d'affilée</translation>
    </message>
    <message id="vocabQuizCorrect">
        <source>Richtig!</source>
        <translation>Bravo !</translation>
    </message>
    <message id="vocabQuizNotQuite">
        <source>Nicht ganz</source>
        <translation>Pas tout à fait</translation>
    </message>
    <message id="vocabQuizAnswerWas">
        <source>Antwort: %1</source>
        <translation>Réponse : %1</translation>
    </message>
    <message id="vocabQuizNext">
        <source>Weiter</source>
        <translation>Suivant</translation>
    </message>
    <message id="vocabQuizSeeResults">
        <source>Ergebnis ansehen</source>
        <translation>Voir les résultats</translation>
    </message>
    <message id="vocabQuizRemarkRetry">
        <source>Wiederhole die verpassten Wörter und versuche es erneut.</source>
        <translation>Revois les mots ratés et réessaie.</translation>
    </message>
    <message id="vocabQuizRemarkGreat">
        <source>Starke Runde – weiter so!</source>
        <translation>Belle manche — continue comme ça !</translation>
    </message>
    <message id="vocabQuizNewQuestions">
        <source>10 neue Fragen</source>
        <translation>10 nouvelles questions</translation>
    </message>
    <message id="vocabDeckTitle">
        <source>Wörter-Stapel</source>
        <translation>Paquet à swiper</translation>
    </message>
    <message id="vocabDeckEmpty">
        <source>Hier gibt es noch nichts zu wischen</source>
        <translation>Rien à swiper pour l'instant</translation>
    </message>
    <message id="vocabDeckCounts">
        <source>Gekonnt %1 · Üben %2</source>
        <translation>Acquis %1 · À revoir %2</translation>
    </message>
    <message id="vocabDeckFrontHint">
        <source>Tippe auf die Karte für die Bedeutung</source>
        <translation>Touche la carte pour voir le sens</translation>
    </message>
    <message id="vocabDeckStampKnown">
        <source>GEKONNT</source>
        <translation>ACQUIS</translation>
    </message>
    <message id="vocabDeckStampLearning">
        <source>ÜBEN</source>
        <translation>À REVOIR</translation>
    </message>
    <message id="vocabDeckDoneTitle">
        <source>Stapel geschafft!</source>
        <translation>Paquet terminé !</translation>
    </message>
    <message id="vocabDeckDoneSummary">
        <source>%1 gekonnt · %2 zum Üben</source>
        <translation>%1 acquis · %2 à revoir</translation>
    </message>
    <message id="vocabDeckRestart">
        <source>Nochmal</source>
        <translation>Recommencer</translation>
    </message>
    <message id="vocabDeckLeave">
        <source>Zurück zu den Wörtern</source>
        <translation>Retour aux mots</translation>
    </message>
    <message id="writingResultHeading">
        <source>Ihr Ergebnis</source>
        <translation>Votre résultat</translation>
    </message>
    <message id="writingResultFactPointsCovered">
        <source>Bearbeitete Punkte</source>
        <translation>Points traités</translation>
    </message>
    <message id="writingResultCorrectedText">
        <source>Korrigierter Text</source>
        <translation>Texte corrigé</translation>
    </message>
    <message id="writingResultCopyCorrectedText">
        <source>Korrigierten Text kopieren</source>
        <translation>Copier le texte corrigé</translation>
    </message>
    <message id="writingResultCopied">
        <source>In die Zwischenablage kopiert</source>
        <translation>Copié dans le presse-papiers</translation>
    </message>
    <message id="writingResultTrackChanges">
        <source>Änderungsverfolgung</source>
        <translation>Suivi des modifications</translation>
    </message>
    <message id="writingResultDetailUnavailable">
        <source>Die detaillierte Korrektur konnte nicht geladen werden. Punktzahl und Feedback sind weiterhin verfügbar.</source>
        <translation>La correction détaillée n'a pas pu être chargée. Le score et le retour restent disponibles.</translation>
    </message>
    <message id="writingResultErrorsInDetail">
        <source>Fehler im Detail</source>
        <translation>Erreurs en détail</translation>
    </message>
    <message id="writingCorrectionUnavailable">
        <source>Korrekturdetails sind für diesen Versuch nicht verfügbar.</source>
        <translation>Les détails de la correction ne sont pas disponibles pour cette tentative.</translation>
    </message>
    <message id="writingHubTitle">
        <source>Schreiben</source>
        <translation>Schreiben</translation>
    </message>
    <message id="writingHubEyebrow">
        <source>Modul · Schreiben</source>
        <translation>Module · expression écrite</translation>
    </message>
    <message id="writingHubDescription">
        <source>Wählen Sie einen Teil und schreiben Sie nach der Aufgabe. Korrektur nach dem Absenden.</source>
        <translation>Choisissez un Teil et rédigez selon la consigne. Correction après envoi.</translation>
    </message>
    <message id="writingHubProgress">
        <source>Fortschritt</source>
        <translation>Progression</translation>
    </message>
    <message id="writingHubExerciseType">
        <source>Übungstyp</source>
        <translation>Type d'exercice</translation>
    </message>
    <message id="writingConfigNotFound">
        <source>In Entwicklung</source>
        <translation>En cours de développement</translation>
    </message>
    <message id="writingConfigNetworkError">
        <source>Netzwerkfehler</source>
        <translation>Erreur de réseau</translation>
    </message>
    <message id="writingConfigRetry">
        <source>Wiederholen</source>
        <translation>Réessayer</translation>
    </message>
    <message id="writingConfigTitle">
        <source>Einstellung</source>
        <translation>Configuration</translation>
    </message>
    <message id="writingConfigTraining">
        <source>Training</source>
        <translation>Entraînement</translation>
    </message>
    <message id="writingConfigTimed">
        <source>Zeitgesteuert</source>
        <translation>Chronométré</translation>
    </message>
    <message id="writingConfigTrainingHint">
        <source>Nehmen Sie sich Zeit zum Üben.</source>
        <translation>Prenez tout votre temps pour vous entraîner.</translation>
    </message>
    <message id="writingConfigTimedHint">
        <source>Der Timer wird wie in der Prüfung aktiviert.</source>
        <translation>Le minuteur sera activé comme à l'examen.</translation>
    </message>
    <message id="writingConfigHistory">
        <source>Verlauf</source>
        <translation>Historique</translation>
    </message>
    <message id="writingConfigNoAttempts">
        <source>Keine Versuche aufgezeichnet</source>
        <translation>Aucun essai enregistré</translation>
    </message>
    <message id="writingConfigFirstExercise">
        <source>Starten Sie Ihre erste Übung!</source>
        <translation>Lancez votre premier exercice !</translation>
    </message>
    <message id="writingConfigStart">
        <source>Übung starten</source>
        <translation>Commencer l'exercice</translation>
    </message>
    <message id="writingConfigView">
        <source>Übung ansehen</source>
        <translation>Voir l'exercice</translation>
    </message>
    <message id="writingConfigDuration">
        <source>Dauer</source>
        <translation>Durée</translation>
    </message>
    <message id="sivraDailyLimit">
        <source>Sie haben Ihre 2 Sivra-Sitzungen für heute verbraucht.</source>
        <translation>Vous avez utilisé vos 2 sessions avec Sivra aujourd'hui.</translation>
    </message>
    <message id="sivraBusyToday">
        <source>Sivra ist heute stark nachgefragt. Versuchen Sie es morgen erneut.</source>
        <translation>Sivra est très demandée aujourd'hui. Réessayez demain.</translation>
    </message>
    <message id="sivraBusyNow">
        <source>Sivra spricht gerade mit jemand anderem. Versuchen Sie es in wenigen Minuten erneut.</source>
        <translation>Sivra parle avec quelqu'un d'autre. Réessayez dans quelques minutes.</translation>
    </message>
    <message id="sivraRequiresAccount">
        <source>Melden Sie sich mit einem Schülerkonto an, um Sivra-Sitzungen zu nutzen.</source>
        <translation>Connectez-vous à un compte élève pour accéder aux sessions avec Sivra.</translation>
    </message>
    <message id="speakingSivraLiveWebOnly">
        <source>Sivra-Live-Audio ist vorerst in der Web-App verfügbar. Nutzen Sie den Browser oder Teile / einen Partner.</source>
        <translation>L'audio Sivra Live est disponible dans l'app web pour le moment. Utilisez le navigateur, ou les Teile / un partenaire.</translation>
    </message>
    <message id="speakingSivraLiveBridgeMissing">
        <source>Die Live-Audio-Brücke konnte nicht geladen werden. Seite neu laden und erneut versuchen.</source>
        <translation>Le pont audio Live n'a pas pu se charger. Actualisez la page et réessayez.</translation>
    </message>
    <message id="speakingSivraNoConnection">
        <source>Keine Verbindung. Prüfen Sie das Netzwerk und versuchen Sie es erneut.</source>
        <translation>Pas de connexion. Vérifiez le réseau et réessayez.</translation>
    </message>
    <message id="speakingLiveRequestFailed">
        <source>Sivra-Sitzung konnte nicht gestartet werden. Bitte erneut versuchen.</source>
        <translation>Impossible de démarrer la session avec Sivra. Réessayez.</translation>
    </message>
    <message id="speakingLiveTokenInvalidResponse">
        <source>Sivra-Sitzung konnte nicht gestartet werden. Bitte erneut versuchen.</source>
        <translation>Impossible de démarrer la session avec Sivra. Réessayez.</translation>
    </message>
    <message id="speakingPushToTalkIdleLabel">
        <source>Tippen zum Sprechen</source>
        <translation>Appuyez pour parler</translation>
    </message>
    <message id="speakingPushToTalkRecordingLabel">
        <source>Aufnahme…</source>
        <translation>Enregistrement…</translation>
    </message>
    <message id="speakingPushToTalkProcessingLabel">
        <source>Wird gesendet…</source>
        <translation>Envoi en cours…</translation>
    </message>
    <message id="speakingSivraEyebrow">
        <source>Sprechen · Sivra</source>
        <translation>Sprechen · Sivra</translation>
    </message>
    <message id="speakingSivraExaminerTitle">
        <source>Sivra, KI-Prüferin</source>
        <translation>Sivra, examinatrice IA</translation>
    </message>
    <message id="speakingSivraCameraDisabled">
        <source>Kamera deaktiviert</source>
        <translation>Caméra désactivée</translation>
    </message>
    <message id="speakingSivraListening">
        <source>Hört zu…</source>
        <translation>À l'écoute…</translation>
    </message>
    <message id="speakingSivraThreadHintExaminer">
        <source>Sie sind verbunden. Sprechen Sie deutlich — Sivra antwortet live.</source>
        <translation>Vous êtes connecté. Parlez clairement — Sivra répond en direct.</translation>
    </message>
    <message id="speakingSivraThreadHintLearner">
        <source>Sprechen Sie frei. Sivra führt das Gespräch live.</source>
        <translation>Parlez librement. Sivra guide la conversation en direct.</translation>
    </message>
    <message id="speakingCallBack">
        <source>Zurück</source>
        <translation>Retour</translation>
    </message>
    <message id="speakingCallYou">
        <source>Sie</source>
        <translation>Vous</translation>
    </message>
    <message id="speakingCallMuteMic">
        <source>Mikrofon stummschalten</source>
        <translation>Couper le micro</translation>
    </message>
    <message id="speakingCallUnmuteMic">
        <source>Mikrofon aktivieren</source>
        <translation>Réactiver le micro</translation>
    </message>
    <message id="speakingCallVideoOff">
        <source>Video ausschalten</source>
        <translation>Couper la vidéo</translation>
    </message>
    <message id="speakingCallVideoOn">
        <source>Video einschalten</source>
        <translation>Activer la vidéo</translation>
    </message>
    <message id="speakingSttSandboxTitle">
        <source>Mikro- und Stimmtest</source>
        <translation>Test micro et voix</translation>
    </message>
    <message id="speakingSttSandboxInstructions">
        <source>Tippen Sie zweimal auf das Mikro: sprechen, dann stoppen. Prüfen Sie die Transkription unten.</source>
        <translation>Appuyez deux fois sur le micro : parler, puis arrêter. Vérifiez la transcription ci-dessous.</translation>
    </message>
    <message id="speakingSttSandboxUnavailable">
        <source>Spracherkennung auf diesem Gerät nicht verfügbar. Nutzen Sie ein Telefon oder erlauben Sie das Mikro.</source>
        <translation>La reconnaissance vocale n'est pas disponible sur cet appareil. Utilisez un téléphone ou autorisez le micro.</translation>
    </message>
    <message id="speakingSttSandboxGermanDetected">
        <source>STT: Deutsch (de_DE) auf dem Gerät erkannt</source>
        <translation>STT : allemand (de_DE) détecté sur l'appareil</translation>
    </message>
    <message id="speakingSttSandboxNoGermanVoice">
        <source>TTS: keine deutsche Stimme — DE-Stimme in den Systemeinstellungen installieren</source>
        <translation>TTS : aucune voix allemande — installez une voix DE dans les réglages système</translation>
    </message>
    <message id="speakingSttSandboxTestVoice">
        <source>Prüferstimme testen (TTS)</source>
        <translation>Tester la voix examinatrice (TTS)</translation>
    </message>
    <message id="speakingSttSandboxLastTranscription">
        <source>Letzte Transkription</source>
        <translation>Dernière transcription</translation>
    </message>
    <message id="speakingSttSandboxNothingYet">
        <source>Noch keine Transkription. Nutzen Sie das Mikro oben.</source>
        <translation>Aucune transcription pour l'instant. Utilisez le micro ci-dessus.</translation>
    </message>
    <message id="speakingSttSandboxNoSpeech">
        <source>Keine Sprache erkannt. Bitte erneut versuchen.</source>
        <translation>Aucune parole détectée. Réessayez.</translation>
    </message>
    <message id="speakingSttSandboxGermanMissing">
        <source>STT: Paket de_DE fehlt (%1 Sprachen gelistet). Deutsch in den Systemeinstellungen installieren.</source>
        <translation>STT : pack de_DE absent (%1 langues listées). Installez l'allemand dans les réglages système.</translation>
    </message>
    <message id="speakingSttSandboxVoiceLine">
        <source>TTS: %1 (%2)</source>
        <translation>TTS : %1 (%2)</translation>
    </message>
    <message id="speakingHubTitle">
        <source>Sprechen</source>
        <translation>Sprechen</translation>
    </message>
    <message id="speakingHubEyebrow">
        <source>Modul · Sprechen</source>
        <translation>Module · expression orale</translation>
    </message>
    <message id="speakingHubDescription">
        <source>Wählen Sie einen Teil zum Sprechenüben. Vorbereitung, Sprechen, dann Ihre Bewertung.</source>
        <translation>Choisissez un Teil pour vous entraîner à l'oral. Préparation, prise de parole, puis votre score.</translation>
    </message>
    <message id="speakingHubProgress">
        <source>Fortschritt</source>
        <translation>Progression</translation>
    </message>
    <message id="speakingHubExerciseType">
        <source>Übungstyp</source>
        <translation>Type d'exercice</translation>
    </message>
    <message id="speakingConfigNotFound">
        <source>In Entwicklung</source>
        <translation>En cours de développement</translation>
    </message>
    <message id="speakingConfigNetworkError">
        <source>Netzwerkfehler</source>
        <translation>Erreur de réseau</translation>
    </message>
    <message id="speakingConfigRetry">
        <source>Wiederholen</source>
        <translation>Réessayer</translation>
    </message>
    <message id="speakingConfigTitle">
        <source>Einstellung</source>
        <translation>Configuration</translation>
    </message>
    <message id="speakingConfigTraining">
        <source>Training</source>
        <translation>Entraînement</translation>
    </message>
    <message id="speakingConfigTimed">
        <source>Zeitgesteuert</source>
        <translation>Chronométré</translation>
    </message>
    <message id="speakingConfigTrainingHint">
        <source>Nehmen Sie sich Zeit. Ideal zum Lernen, Üben und Wiederholen ohne Stress.</source>
        <translation>Prenez tout votre temps. C'est le mode idéal pour apprendre, tester et répéter sans stress.</translation>
    </message>
    <message id="speakingConfigTimedHint">
        <source>Der Timer wird aktiviert. Sie müssen die vorgegebene Zeit wie in der offiziellen Prüfung einhalten.</source>
        <translation>Le minuteur sera activé. Vous devrez respecter le temps imparti comme lors de l'examen officiel.</translation>
    </message>
    <message id="speakingConfigHistory">
        <source>Verlauf</source>
        <translation>Historique</translation>
    </message>
    <message id="speakingConfigNoAttempts">
        <source>Keine Versuche aufgezeichnet</source>
        <translation>Aucun essai enregistré</translation>
    </message>
    <message id="speakingConfigFirstExercise">
        <source>Starten Sie Ihre erste Übung!</source>
        <translation>Lancez votre premier exercice !</translation>
    </message>
    <message id="speakingConfigStart">
        <source>Übung starten</source>
        <translation>Commencer l'exercice</translation>
    </message>
    <message id="speakingConfigView">
        <source>Übung ansehen</source>
        <translation>Voir l'exercice</translation>
    </message>
    <message id="speakingConfigDuration">
        <source>Dauer</source>
        <translation>Durée</translation>
    </message>
    <message id="speakingEvaluationReadyTitle">
        <source>Bewertung verfügbar</source>
        <translation>Évaluation disponible</translation>
    </message>
    <message id="speakingEvaluationReadyMessage">
        <source>Gesamtpunktzahl: %1%
Tippen, um das vollständige Ergebnis zu sehen.</source>
        <translation>Score global : %1%
Touchez pour voir le résultat complet.</translation>
    </message>
    <message id="speakingEvaluationDetailTitle">
        <source>Bewertung im Detail</source>
        <translation>Détail de l’évaluation</translation>
    </message>
    <message id="speakingEvaluationUnavailable">
        <source>Bewertungsergebnis nicht verfügbar. Starten Sie eine neue Übung.</source>
        <translation>Résultat d’évaluation indisponible. Relancez un exercice.</translation>
    </message>
    <message id="speakingExerciseNetworkError">
        <source>Netzwerkfehler</source>
        <translation>Erreur de réseau</translation>
    </message>
    <message id="speakingExerciseUnderDevelopment">
        <source>In Entwicklung</source>
        <translation>En cours de développement</translation>
    </message>
    <message id="speakingExerciseTrainingLabel">
        <source>Training</source>
        <translation>Entraînement</translation>
    </message>
    <message id="speakingExerciseFinish">
        <source>Beenden</source>
        <translation>Terminer</translation>
    </message>
    <message id="speakingExercisePointsToCover">
        <source>Punkte zu behandeln</source>
        <translation>Points à aborder</translation>
    </message>
    <message id="speakingExerciseKeywordsHint">
        <source>Nutzen Sie diese Zeit, um Stichwörter zu notieren.</source>
        <translation>Utilisez ce temps pour noter des mots-clés.</translation>
    </message>
    <message id="speakingExerciseTopicDisappears">
        <source>Das Thema verschwindet am Ende der Vorbereitungszeit.</source>
        <translation>Le sujet disparaîtra à la fin du compte à rebours.</translation>
    </message>
    <message id="speakingExerciseReady">
        <source>Ich bin bereit</source>
        <translation>Je suis prêt</translation>
    </message>
    <message id="speakingExerciseNothingToEvaluate">
        <source>Nichts zu bewerten. Sprechen oder tippen Sie Ihre Antwort, bevor Sie beenden.</source>
        <translation>Aucune transcription à évaluer. Parlez ou saisissez votre réponse avant de terminer.</translation>
    </message>
    <message id="speakingExerciseCameraUnavailable">
        <source>Die Berechtigung wurde verweigert oder die Kamera ist nicht verfügbar.</source>
        <translation>La permission a été refusée ou la caméra est indisponible.</translation>
    </message>
    <message id="speakingExerciseCameraRequiredTitle">
        <source>Kamera erforderlich</source>
        <translation>Caméra requise</translation>
    </message>
    <message id="speakingExerciseCameraRequiredBody">
        <source>Aktivieren Sie Ihre Kamera, um fortzufahren.</source>
        <translation>Activez votre caméra pour continuer.</translation>
    </message>
    <message id="speakingExerciseCameraCancel">
        <source>Abbrechen</source>
        <translation>Annuler</translation>
    </message>
    <message id="speakingExerciseActivateCamera">
        <source>Kamera aktivieren</source>
        <translation>Activer la caméra</translation>
    </message>
    <message id="speakingExerciseSivraStartFailed">
        <source>Sivra-Sitzung konnte nicht gestartet werden. Bitte erneut versuchen.</source>
        <translation>Impossible de démarrer la session avec Sivra. Réessayez.</translation>
    </message>
    <message id="speakingExerciseSpeakAgain">
        <source>Erneut sprechen</source>
        <translation>Parler à nouveau</translation>
    </message>
    <message id="examDayCentreLabel">
        <source>Zentrum · vesk B1</source>
        <translation>Centre · vesk B1</translation>
    </message>
    <message id="examDayTitle">
        <source>Prüfungen Ihres Zentrums</source>
        <translation>Examens de votre centre</translation>
    </message>
    <message id="examDaySubtitle">
        <source>Probeprüfungen Ihres Zentrums unter echten Prüfungsbedingungen.</source>
        <translation>Examens blancs organisés par votre centre, au chronométrage réel.</translation>
    </message>
    <message id="examDayEmptyTitle">
        <source>Keine Prüfung geplant</source>
        <translation>Aucun examen prévu</translation>
    </message>
    <message id="examDayEmptyHint">
        <source>Sobald Ihr Zentrum Sie zu einer Prüfung anmeldet, erscheint sie hier.</source>
        <translation>Quand votre centre vous inscrit à une session, elle apparaît ici.</translation>
    </message>
    <message id="examDayOpensOn">
        <source>Öffnet am %1</source>
        <translation>Ouvre le %1</translation>
    </message>
    <message id="examDayOpenUntil">
        <source>Geöffnet bis %1</source>
        <translation>Ouvert jusqu'au %1</translation>
    </message>
    <message id="examDaySubmittedPill">
        <source>Abgegeben</source>
        <translation>Rendu</translation>
    </message>
    <message id="examDayViewResult">
        <source>Ergebnis ansehen</source>
        <translation>Voir le résultat</translation>
    </message>
    <message id="examDayContinue">
        <source>Fortsetzen</source>
        <translation>Continuer</translation>
    </message>
    <message id="examDayStart">
        <source>Prüfung starten</source>
        <translation>Commencer l'examen</translation>
    </message>
    <message id="examDayRetry">
        <source>Wiederholen</source>
        <translation>Réessayer</translation>
    </message>
    <message id="examDayNotificationsTooltip">
        <source>Benachrichtigungen</source>
        <translation>Notifications</translation>
    </message>
    <message id="examDayNotificationsTitle">
        <source>Benachrichtigungen</source>
        <translation>Notifications</translation>
    </message>
    <message id="examDayMarkAllRead">
        <source>Alle als gelesen markieren</source>
        <translation>Tout marquer comme lu</translation>
    </message>
    <message id="examDayNoNotifications">
        <source>Keine Benachrichtigungen</source>
        <translation>Aucune notification</translation>
    </message>
    <message id="examDayNotificationPublished">
        <source>Neue Prüfung: %1</source>
        <translation>Nouvel examen : %1</translation>
    </message>
    <message id="examDayNotificationResult">
        <source>Ihr Ergebnis ist verfügbar</source>
        <translation>Votre résultat est disponible</translation>
    </message>
    <message id="examDayNotificationResultHint">
        <source>Öffnen Sie es für die Details.</source>
        <translation>Ouvrez-le pour voir le détail.</translation>
    </message>
    <message id="examDayNotificationOther">
        <source>Prüfungs-Update</source>
        <translation>Mise à jour d'examen</translation>
    </message>
    <message id="examDayAttemptRules">
        <source>Die Blöcke werden der Reihe nach bearbeitet. Die Uhr eines Blocks startet mit dem Block und kann nicht angehalten werden.</source>
        <translation>Les blocs se passent dans l'ordre. Le chronomètre d'un bloc démarre quand vous le lancez et ne peut pas être mis en pause.</translation>
    </message>
    <message id="examDayBlockMinutes">
        <source>%1 Min.</source>
        <translation>%1 min</translation>
    </message>
    <message id="examDayTimeLeft">
        <source>Verbleibende Zeit %1</source>
        <translation>Temps restant %1</translation>
    </message>
    <message id="examDayResumeBlock">
        <source>Fortsetzen</source>
        <translation>Reprendre</translation>
    </message>
    <message id="examDayStartBlock">
        <source>Block starten</source>
        <translation>Démarrer ce bloc</translation>
    </message>
    <message id="examDaySpeakingTitle">
        <source>Sprechen</source>
        <translation>Sprechen</translation>
    </message>
    <message id="examDaySpeakingLine">
        <source>Mündlicher Teil, an Ihren Prüfer übermittelt</source>
        <translation>Partie orale, transmise à votre examinateur</translation>
    </message>
    <message id="examDaySpeakingManual">
        <source>Das Sprechen findet in Ihrem Zentrum mit einem Prüfer statt.</source>
        <translation>Le Sprechen se passe dans votre centre, avec un examinateur.</translation>
    </message>
    <message id="examDaySpeakingIntro">
        <source>Ihr Prüfer stellt die Aufgabe. Sprechen Sie Deutsch: Ihre Worte werden als Text an Ihren Prüfer gesendet, der die Note vergibt. Jeder Teil kann nur einmal gesendet werden.</source>
        <translation>Votre examinateur vous donne la tâche. Parlez en allemand : vos paroles sont transmises en texte à votre examinateur, qui donne la note. Chaque Teil ne peut être envoyé qu'une fois.</translation>
    </message>
    <message id="examDaySpeakingTeil">
        <source>Teil %1</source>
        <translation>Teil %1</translation>
    </message>
    <message id="examDaySpeakingSent">
        <source>Gesendet</source>
        <translation>Envoyé</translation>
    </message>
    <message id="examDaySpeakingStart">
        <source>Sprechen starten</source>
        <translation>Commencer à parler</translation>
    </message>
    <message id="examDaySpeakingStop">
        <source>Stoppen und prüfen</source>
        <translation>Arrêter et valider</translation>
    </message>
    <message id="examDaySpeakingListening">
        <source>Hört zu…</source>
        <translation>Écoute en cours…</translation>
    </message>
    <message id="examDaySpeakingTypedNote">
        <source>Mikrofon nicht verfügbar. Geben Sie ein, was Sie gesagt haben.</source>
        <translation>Micro indisponible. Saisissez ce que vous avez dit.</translation>
    </message>
    <message id="examDaySpeakingTypedHint">
        <source>Geben Sie ein, was Sie gesagt haben…</source>
        <translation>Saisissez ce que vous avez dit…</translation>
    </message>
    <message id="examDaySpeakingSend">
        <source>Senden</source>
        <translation>Envoyer</translation>
    </message>
    <message id="examDaySpeakingNoSpeech">
        <source>Keine Sprache erkannt. Bitte erneut versuchen.</source>
        <translation>Aucune parole détectée. Réessayez.</translation>
    </message>
    <message id="examDaySpeakingReviewTitle">
        <source>Diesen Teil senden?</source>
        <translation>Envoyer ce Teil ?</translation>
    </message>
    <message id="examDaySpeakingReviewMessage">
        <source>Das ist Ihr einziger Versuch für diesen Teil. Er kann nicht erneut gesendet werden.</source>
        <translation>C'est votre seule tentative pour ce Teil. Il ne pourra pas être renvoyé.</translation>
    </message>
    <message id="examDaySpeakingSentNotice">
        <source>An Ihren Prüfer gesendet. Das ist nicht Ihre Note.</source>
        <translation>Envoyé à votre examinateur. Ce n'est pas votre note.</translation>
    </message>
    <message id="examDaySpeakingAlreadySent">
        <source>Dieser Teil wurde bereits gesendet.</source>
        <translation>Ce Teil a déjà été envoyé.</translation>
    </message>
    <message id="examDayStartBlockTitle">
        <source>Block starten?</source>
        <translation>Démarrer ce bloc ?</translation>
    </message>
    <message id="examDayStartBlockMessage">
        <source>Die Uhr startet jetzt und kann nicht angehalten werden. Dauer: %1 Minuten.</source>
        <translation>Le chronomètre démarre maintenant et ne peut pas être mis en pause. Durée : %1 minutes.</translation>
    </message>
    <message id="examDayCancel">
        <source>Abbrechen</source>
        <translation>Annuler</translation>
    </message>
    <message id="examDayTimeLow">
        <source>Weniger als 5 Minuten übrig</source>
        <translation>Moins de 5 minutes restantes</translation>
    </message>
    <message id="examDaySaved">
        <source>Gespeichert</source>
        <translation>Enregistré</translation>
    </message>
    <message id="examDaySaving">
        <source>Speichern…</source>
        <translation>Enregistrement…</translation>
    </message>
    <message id="examDaySavedOnDevice">
        <source>Auf diesem Gerät gespeichert, wird bei Verbindung gesendet</source>
        <translation>Conservé sur cet appareil, envoi au retour de la connexion</translation>
    </message>
    <message id="examDayWords">
        <source>%1 Wörter</source>
        <translation>%1 mot(s)</translation>
    </message>
    <message id="examDayAnswered">
        <source>%1 beantwortet</source>
        <translation>%1 réponse(s)</translation>
    </message>
    <message id="examDaySubmitBlock">
        <source>Block abgeben</source>
        <translation>Rendre ce bloc</translation>
    </message>
    <message id="examDaySubmitBlockTitle">
        <source>Block abgeben?</source>
        <translation>Rendre ce bloc ?</translation>
    </message>
    <message id="examDaySubmitBlockMessage">
        <source>Sie können danach nicht mehr zurückkehren.</source>
        <translation>Vous ne pourrez plus y revenir.</translation>
    </message>
    <message id="examDayBlockSubmitted">
        <source>Block abgegeben</source>
        <translation>Bloc rendu</translation>
    </message>
    <message id="examDayTimeUp">
        <source>Die Zeit ist abgelaufen</source>
        <translation>Le temps est écoulé</translation>
    </message>
    <message id="examDaySubmittedLate">
        <source>Dieser Block war bereits geschlossen. Die rechtzeitig gespeicherten Antworten wurden abgegeben.</source>
        <translation>Ce bloc était déjà clos. Les réponses enregistrées à temps ont été rendues.</translation>
    </message>
    <message id="examDaySubmittedLateUnsent">
        <source>Dieser Block war bereits geschlossen. Die rechtzeitig gespeicherten Antworten wurden abgegeben; Antworten, die nur auf diesem Gerät gespeichert waren, konnten nicht rechtzeitig gesendet werden.</source>
        <translation>Ce bloc était déjà clos. Les réponses enregistrées à temps ont été rendues ; les réponses conservées uniquement sur cet appareil n'ont pas pu être envoyées à temps.</translation>
    </message>
    <message id="examDayKeptOnDeviceOnly">
        <source>Nur auf diesem Gerät gespeichert: der Block nimmt keine Antworten mehr an</source>
        <translation>Conservé sur cet appareil uniquement : le bloc n'accepte plus de réponses</translation>
    </message>
    <message id="examDayAnswersClosed">
        <source>Die Zeit ist abgelaufen. Ihre Antworten können nicht mehr geändert werden.</source>
        <translation>Le temps est écoulé. Vos réponses ne peuvent plus être modifiées.</translation>
    </message>
    <message id="examDayResultsFollow">
        <source>Ihr Zentrum veröffentlicht die Ergebnisse. Sie werden benachrichtigt.</source>
        <translation>Votre centre publie les résultats. Vous serez notifié.</translation>
    </message>
    <message id="examDayNoticeContinue">
        <source>Weiter</source>
        <translation>Continuer</translation>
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
        <translation>Source</translation>
    </message>
    <message id="examDayAnswersTab">
        <source>Antworten</source>
        <translation>Réponses</translation>
    </message>
    <message id="examDayPaperMissing">
        <source>Die Prüfungsunterlagen konnten nicht geladen werden.</source>
        <translation>Le sujet n'a pas pu être chargé.</translation>
    </message>
    <message id="examDayHoerenTab">
        <source>Hören · Teil %1</source>
        <translation>Écouter · Teil %1</translation>
    </message>
    <message id="examDayHoerenQuestions">
        <source>Fragen</source>
        <translation>Questions d'écoute</translation>
    </message>
    <message id="examDayHoerenTrue">
        <source>Richtig (+)</source>
        <translation>Vrai (+)</translation>
    </message>
    <message id="examDayHoerenFalse">
        <source>Falsch (–)</source>
        <translation>Faux (–)</translation>
    </message>
    <message id="examDayHoerenHint">
        <source>Die Aufnahme startet von selbst und wird nur einmal abgespielt, wie in der Prüfung.</source>
        <translation>L'enregistrement démarre tout seul et n'est joué qu'une fois, comme à l'examen.</translation>
    </message>
    <message id="examDayHoerenNotYet">
        <source>Noch nicht abgespielt</source>
        <translation>Pas encore écouté</translation>
    </message>
    <message id="examDayHoerenPlayed">
        <source>Abgespielt</source>
        <translation>Écouté</translation>
    </message>
    <message id="examDayHoerenStartsIn">
        <source>Teil %1 beginnt in %2 s</source>
        <translation>Le Teil %1 commence dans %2 s</translation>
    </message>
    <message id="examDayHoerenRequesting">
        <source>Aufnahme wird geladen…</source>
        <translation>Chargement de l'enregistrement…</translation>
    </message>
    <message id="examDayHoerenPlaying">
        <source>Wiedergabe läuft — keine Pause, keine Wiederholung</source>
        <translation>Lecture en cours — ni pause, ni répétition</translation>
    </message>
    <message id="examDayHoerenBlocked">
        <source>Ihr Browser hat die automatische Wiedergabe blockiert. Zum Hören antippen.</source>
        <translation>Votre navigateur a bloqué la lecture automatique. Touchez pour écouter.</translation>
    </message>
    <message id="examDayHoerenFailed">
        <source>Die Aufnahme konnte nicht geladen werden. Zum Wiederholen antippen.</source>
        <translation>L'enregistrement n'a pas pu être chargé. Touchez pour réessayer.</translation>
    </message>
    <message id="examDaySchreibenHint">
        <source>Schreiben Sie Ihren Text hier…</source>
        <translation>Écrivez votre texte ici…</translation>
    </message>
    <message id="examDaySchreibenTask">
        <source>Aufgabenstellung</source>
        <translation>Énoncé</translation>
    </message>
    <message id="examDaySchreibenText">
        <source>Ihr Text</source>
        <translation>Votre texte</translation>
    </message>
    <message id="speakingPeerSessionEnded">
        <source>Die Sitzung wurde beendet.</source>
        <translation>La session est terminée.</translation>
    </message>
    <message id="speakingPeerPartnerLeft">
        <source>Ihr Partner hat die Sitzung verlassen.</source>
        <translation>Votre partenaire a quitté la session.</translation>
    </message>
    <message id="speakingPeerHostReconnected">
        <source>Der Gastgeber ist zurück. Die Sitzung geht weiter.</source>
        <translation>L'hôte est de retour. La session continue.</translation>
    </message>
    <message id="speakingPeerServerShuttingDown">
        <source>Der Server wird heruntergefahren. Die Sitzung ist beendet.</source>
        <translation>Le serveur s'arrête. La session est terminée.</translation>
    </message>
    <message id="speakingPeerSessionExpired">
        <source>Diese Sitzung ist abgelaufen.</source>
        <translation>Cette session a expiré.</translation>
    </message>
    <message id="speakingPeerAlreadyInRoom">
        <source>Sie sind bereits mit diesem Raum verbunden. Verbindung wird wiederhergestellt…</source>
        <translation>Vous êtes déjà connecté à cette salle. Reconnexion…</translation>
    </message>
    <message id="speakingPeerCallJoinFailed">
        <source>Der Raum konnte nicht betreten werden. Bitte versuchen Sie es erneut.</source>
        <translation>Impossible de rejoindre la salle. Veuillez réessayer.</translation>
    </message>
    <message id="speakingPeerCallPartnerBack">
        <source>Ihr Partner ist zurück. Die Sitzung geht weiter.</source>
        <translation>Votre partenaire est de retour. La session continue.</translation>
    </message>
    <message id="speakingPeerWaitingForPartnerReturn">
        <source>Warten auf die Rückkehr Ihres Partners…</source>
        <translation>En attente du retour de votre partenaire…</translation>
    </message>
    <message id="speakingPeerWaitingForHostReturn">
        <source>Warten auf die Rückkehr des Gastgebers…</source>
        <translation>En attente du retour de l'hôte…</translation>
    </message>
    <message id="speakingPeerEstablishingConnection">
        <source>Verbindung wird hergestellt…</source>
        <translation>Connexion en cours…</translation>
    </message>
    <message id="speakingPeerDemoModeLabel">
        <source>Demo-Modus</source>
        <translation>Mode démo</translation>
    </message>
    <message id="speakingPeerMockParticipantName">
        <source>Partner (Demo)</source>
        <translation>Partenaire (démo)</translation>
    </message>
    <message id="speakingPeerAuthRequired">
        <source>Melden Sie sich an, um Live-Sprechen zu nutzen.</source>
        <translation>Connectez-vous pour utiliser Sprechen en direct.</translation>
    </message>
    <message id="speakingPeerHubEyebrow">
        <source>Modul · mündlich</source>
        <translation>Module · oral</translation>
    </message>
    <message id="speakingPeerHubTitle">
        <source>Sprechen Live</source>
        <translation>Sprechen live</translation>
    </message>
    <message id="speakingPeerHubSubtitle">
        <source>Üben Sie mündlich mit Sivra (KI) oder live mit einem Partner.</source>
        <translation>Entraînez-vous à l'oral avec Sivra (IA) ou en live avec un partenaire.</translation>
    </message>
    <message id="speakingPeerHubFooter">
        <source>Keine Aufnahme wird gespeichert. Üben Sie mit einem Partner oder mit Sivra — gleicher Live-Themenfluss.</source>
        <translation>Aucun enregistrement n'est conservé. Pratiquez avec un partenaire ou avec Sivra — même flux de sujet live.</translation>
    </message>
    <message id="speakingSivraTalkTitle">
        <source>Mit Sivra sprechen</source>
        <translation>Parler avec Sivra</translation>
    </message>
    <message id="speakingSivraStart">
        <source>Mit Sivra starten</source>
        <translation>Démarrer avec Sivra</translation>
    </message>
    <message id="speakingSivraHowToStart">
        <source>Wie möchtest du starten?</source>
        <translation>Comment veux-tu commencer ?</translation>
    </message>
    <message id="speakingSivraPracticeWithPartner">
        <source>Mit einer echten Person üben</source>
        <translation>Pratiquer avec une vraie personne</translation>
    </message>
    <message id="speakingSivraLeave">
        <source>Beenden</source>
        <translation>Quitter</translation>
    </message>
    <message id="speakingSivraRetry">
        <source>Wiederholen</source>
        <translation>Réessayer</translation>
    </message>
    <message id="speakingSivraSessionReady">
        <source>Sitzung bereit</source>
        <translation>Session prête</translation>
    </message>
    <message id="speakingSivraConnecting">
        <source>Verbindung…</source>
        <translation>Connexion…</translation>
    </message>
    <message id="speakingSivraEndSession">
        <source>Sitzung beenden</source>
        <translation>Terminer la session</translation>
    </message>
    <message id="speakingSivraRandomTheme">
        <source>Zufälliges Thema</source>
        <translation>Thème au hasard</translation>
    </message>
    <message id="speakingSivraRandomThemeHint">
        <source>Sivra wählt ein Thema und startet sofort.</source>
        <translation>Sivra tire un sujet pour toi et démarre tout de suite.</translation>
    </message>
    <message id="speakingSivraChooseTheme">
        <source>Thema wählen</source>
        <translation>Thème au choix</translation>
    </message>
    <message id="speakingSivraChooseThemeHint">
        <source>Durchstöbere den Katalog und wähle die Debatte.</source>
        <translation>Parcours le catalogue et choisis le débat.</translation>
    </message>
    <message id="speakingSivraPickHint">
        <source>Wähle eine Themenkarte, dann starten.</source>
        <translation>Choisis une carte thème, puis lance.</translation>
    </message>
    <message id="speakingSivraDrawingTopic">
        <source>Thema wird gezogen…</source>
        <translation>Tirage du thème…</translation>
    </message>
    <message id="speakingSivraSkip">
        <source>Überspringen</source>
        <translation>Passer</translation>
    </message>
    <message id="speakingPeerHubSivraDescription">
        <source>Eine KI-Prüferin rund um die Uhr. Sie fragt nach, korrigiert und bewertet.</source>
        <translation>Une examinatrice IA disponible à toute heure. Elle relance, corrige et note.</translation>
    </message>
    <message id="speakingPeerHubSivraBadge">
        <source>Verfügbar</source>
        <translation>Disponible</translation>
    </message>
    <message id="speakingPeerFindPartnerTitle">
        <source>Partner finden</source>
        <translation>Trouver un partenaire</translation>
    </message>
    <message id="speakingPeerSearchAgain">
        <source>Suche erneut starten</source>
        <translation>Relancer la recherche</translation>
    </message>
    <message id="speakingPeerLobbyFull">
        <source>Die Warteschlange ist voll. Bitte versuchen Sie es gleich erneut.</source>
        <translation>La file d'attente est pleine. Réessayez dans un instant.</translation>
    </message>
    <message id="speakingPeerLobbySearchExpired">
        <source>Kein Partner gefunden. Suche erneut starten.</source>
        <translation>Aucun partenaire trouvé. Relancez la recherche.</translation>
    </message>
    <message id="speakingPeerLobbyConnectionFailed">
        <source>Verbindung zum Sprechraum fehlgeschlagen. Netzwerk prüfen und erneut versuchen.</source>
        <translation>Connexion à la salle impossible. Vérifiez le réseau et réessayez.</translation>
    </message>
    <message id="speakingPeerHubFindPartnerDescription">
        <source>Geben Sie den erhaltenen Code ein, oder warten Sie auf einen zufälligen Partner.</source>
        <translation>Entrez le code reçu, ou attendez un partenaire aléatoire.</translation>
    </message>
    <message id="speakingPeerHubFindPartnerBadge">
        <source>Zufällig</source>
        <translation>Aléatoire</translation>
    </message>
    <message id="speakingPeerHubCreateRoomTitle">
        <source>Raum erstellen</source>
        <translation>Créer une salle</translation>
    </message>
    <message id="speakingPeerHubCreateRoomDescription">
        <source>Sie erhalten einen Code zum Teilen. Der Partner tritt bei und die Prüfung startet.</source>
        <translation>Vous obtenez un code à partager. Le partenaire vous rejoint et l'épreuve démarre.</translation>
    </message>
    <message id="speakingPeerHubCreateRoomBadge">
        <source>Sie laden ein</source>
        <translation>Vous invitez</translation>
    </message>
    <message id="speakingPeerJoinTitle">
        <source>Raum beitreten</source>
        <translation>Rejoindre une salle</translation>
    </message>
    <message id="speakingPeerHubJoinRoomDescription">
        <source>Geben Sie den Code ein, den Sie erhalten haben, um dem Raum Ihres Partners beizutreten.</source>
        <translation>Entrez le code qu'on vous a donné pour rejoindre la salle de votre partenaire.</translation>
    </message>
    <message id="speakingPeerHubJoinRoomBadge">
        <source>Per Code</source>
        <translation>Sur code</translation>
    </message>
    <message id="speakingPeerDisplayNameTitle">
        <source>Ihr Anzeigename</source>
        <translation>Votre nom d'affichage</translation>
    </message>
    <message id="speakingPeerDisplayNameMessage">
        <source>Geben Sie den Namen ein, den Ihr Partner während der Sitzung sieht.</source>
        <translation>Indiquez le nom que votre partenaire verra pendant la session.</translation>
    </message>
    <message id="speakingPeerDisplayNameLabel">
        <source>Anzeigename</source>
        <translation>Nom d'affichage</translation>
    </message>
    <message id="speakingPeerDisplayNameHint">
        <source>z. B. Tilda Morsbach</source>
        <translation>ex. Tilda Morsbach</translation>
    </message>
    <message id="speakingPeerContinue">
        <source>Weiter</source>
        <translation>Continuer</translation>
    </message>
    <message id="speakingPeerCallSwitchCamera">
        <source>Kamera wechseln</source>
        <translation>Changer de caméra</translation>
    </message>
    <message id="speakingPeerCallReportPartner">
        <source>Partner melden</source>
        <translation>Signaler le partenaire</translation>
    </message>
    <message id="speakingPeerCallChangeTopic">
        <source>Thema wechseln</source>
        <translation>Changer de thème</translation>
    </message>
    <message id="speakingPeerCallExpiryWarning">
        <source>Diese Sitzung läuft in weniger als 5 Minuten ab.</source>
        <translation>Cette session expire dans moins de 5 minutes.</translation>
    </message>
    <message id="speakingPeerCallHostDisconnected">
        <source>Der Gastgeber ist getrennt. Warten auf Wiederverbindung…</source>
        <translation>L'hôte s'est déconnecté. En attente de reconnexion…</translation>
    </message>
    <message id="speakingPeerCallPartnerClosedTab">
        <source>Ihr Partner hat den Tab geschlossen. Warten auf die Rückkehr…</source>
        <translation>Votre partenaire a fermé son onglet. En attente de son retour…</translation>
    </message>
    <message id="speakingPeerCallMicrophoneUnavailable">
        <source>Kein Mikrofon verfügbar. Ihr Partner kann Sie nicht hören.</source>
        <translation>Aucun micro disponible. Votre partenaire ne peut pas vous entendre.</translation>
    </message>
    <message id="speakingPeerCallCameraUnavailable">
        <source>Keine Kamera verfügbar. Ihr Partner kann Sie nicht sehen.</source>
        <translation>Aucune caméra disponible. Votre partenaire ne peut pas vous voir.</translation>
    </message>
    <message id="speakingPeerCallMediaFailed">
        <source>Ton und Bild der Verbindung sind fehlgeschlagen. Verlassen Sie die Sitzung und versuchen Sie es erneut.</source>
        <translation>Le son et la vidéo de l'appel ont échoué. Quittez la session et réessayez.</translation>
    </message>
    <message id="speakingPeerCallLiveTopic">
        <source>Live-Thema</source>
        <translation>Sujet live</translation>
    </message>
    <message id="speakingPeerCallYouLabel">
        <source>Sie</source>
        <translation>vous</translation>
    </message>
    <message id="speakingPeerCallTurnVideoOff">
        <source>Video ausschalten</source>
        <translation>Couper la vidéo</translation>
    </message>
    <message id="speakingPeerCallTurnVideoOn">
        <source>Video einschalten</source>
        <translation>Activer la vidéo</translation>
    </message>
    <message id="speakingPeerCallMuteMicrophone">
        <source>Mikrofon stummschalten</source>
        <translation>Couper le micro</translation>
    </message>
    <message id="speakingPeerCallUnmuteMicrophone">
        <source>Mikrofon aktivieren</source>
        <translation>Réactiver le micro</translation>
    </message>
    <message id="speakingPeerCallUseEarpiece">
        <source>Ohrhörer verwenden</source>
        <translation>Utiliser l'écouteur</translation>
    </message>
    <message id="speakingPeerCallUseSpeaker">
        <source>Lautsprecher aktivieren</source>
        <translation>Activer le haut-parleur</translation>
    </message>
    <message id="speakingPeerCallLeaveSession">
        <source>Sitzung verlassen</source>
        <translation>Quitter la session</translation>
    </message>
    <message id="speakingPeerCallDrawingTopic">
        <source>Thema wird gezogen…</source>
        <translation>Tirage du thème…</translation>
    </message>
    <message id="speakingPeerCallSkipReveal">
        <source>Überspringen</source>
        <translation>Passer</translation>
    </message>
    <message id="speakingPeerCallPartnerReported">
        <source>Partner gemeldet. Danke.</source>
        <translation>Partenaire signalé. Merci.</translation>
    </message>
    <message id="productTourStepProgress">
        <source>Schritt %1 von %2</source>
        <translation>Étape %1 sur %2</translation>
    </message>
    <message id="productTourSkip">
        <source>Überspringen</source>
        <translation>Passer</translation>
    </message>
    <message id="productTourNext">
        <source>Weiter</source>
        <translation>Suivant</translation>
    </message>
    <message id="productTourGotIt">
        <source>Verstanden</source>
        <translation>J&apos;ai compris</translation>
    </message>
    <message id="productTourHomeObjectiveTitle">
        <source>Dein Tagesziel</source>
        <translation>Votre objectif du jour</translation>
    </message>
    <message id="productTourHomeObjectiveDescription">
        <source>Verfolge hier täglich deinen Fortschritt. Je mehr du übst, desto näher kommst du dem Bestehen deiner Prüfung.</source>
        <translation>Suivez votre progression ici chaque jour. Plus vous vous entraînez, plus vous vous rapprochez de la réussite à l&apos;examen.</translation>
    </message>
    <message id="productTourHomeModulesTitle">
        <source>Deine Prüfungsmodule</source>
        <translation>Vos modules d&apos;examen</translation>
    </message>
    <message id="productTourHomeModulesDescription">
        <source>Jede Karte ist ein Teil der Prüfung: Hören, Lesen, Schreiben und Grammatik im Kontext. Tippe auf ein Modul, um es zu üben. Schauen wir uns an, wie sie funktionieren.</source>
        <translation>Chaque carte correspond à une partie de l&apos;examen : Compréhension orale, Compréhension écrite, Expression écrite et Grammaire en contexte. Touchez un module pour vous entraîner. Voyons comment ils fonctionnent.</translation>
    </message>
    <message id="productTourHorenIntroTitle">
        <source>Das Modul Hören</source>
        <translation>Le module Compréhension orale</translation>
    </message>
    <message id="productTourHorenIntroDescription">
        <source>Beim Hören trainierst du gesprochenes Deutsch: Dialoge, Durchsagen und Nachrichten. Das ist der Hörteil der Prüfung.</source>
        <translation>La compréhension orale vous entraîne à comprendre l&apos;allemand parlé : dialogues, annonces et messages. C&apos;est la partie écoute de l&apos;examen.</translation>
    </message>
    <message id="productTourHorenTypeTitle">
        <source>Wähle einen Übungstyp</source>
        <translation>Choisissez un type d&apos;exercice</translation>
    </message>
    <message id="productTourHorenTypeDescription">
        <source>Jeder Typ entspricht einem Teil der Hörprüfung. Wähle einen, um zu sehen, wie eine Sitzung vorbereitet wird.</source>
        <translation>Chaque type correspond à une partie de l&apos;examen d&apos;écoute. Choisissez-en un pour voir comment une séance se prépare.</translation>
    </message>
    <message id="productTourHorenConfigTitle">
        <source>Bereite deine Sitzung vor</source>
        <translation>Préparez votre séance</translation>
    </message>
    <message id="productTourHorenConfigDescription">
        <source>Wähle Übungs- oder Zeitmodus und sieh dir deinen Verlauf an. Starte dann die Übung.</source>
        <translation>Choisissez le mode entraînement ou minuté et consultez votre historique. Puis lancez l&apos;exercice.</translation>
    </message>
    <message id="productTourHorenExerciseTitle">
        <source>Hören und prüfen</source>
        <translation>Écoutez et validez</translation>
    </message>
    <message id="productTourHorenExerciseDescription">
        <source>Höre die Audiodatei, beantworte die Fragen und prüfe deine Antworten mit dieser Schaltfläche. Während dieser Tour wird nichts gespeichert.</source>
        <translation>Écoutez l&apos;audio, répondez aux questions, puis utilisez ce bouton pour vérifier vos réponses. Pendant ce tour, rien n&apos;est enregistré.</translation>
    </message>
    <message id="productTourLesenIntroTitle">
        <source>Das Modul Lesen</source>
        <translation>Le module Compréhension écrite</translation>
    </message>
    <message id="productTourLesenIntroDescription">
        <source>Lesen trainiert das Verstehen von geschriebenem Deutsch: E-Mails, Artikel und Anzeigen. Hier übst du den Leseteil der Prüfung.</source>
        <translation>La compréhension écrite vous entraîne à comprendre l&apos;allemand écrit : e-mails, articles et annonces. C&apos;est ici que vous travaillez la partie lecture de l&apos;examen.</translation>
    </message>
    <message id="productTourLesenTypeTitle">
        <source>Wähle eine Übungsart</source>
        <translation>Choisissez un type d&apos;exercice</translation>
    </message>
    <message id="productTourLesenTypeDescription">
        <source>Jede Art entspricht einem Teil der Leseprüfung. Wähle eine aus, um zu sehen, wie eine Sitzung eingerichtet wird.</source>
        <translation>Chaque type correspond à une partie de l&apos;examen de lecture. Choisissez-en un pour voir comment une séance se prépare.</translation>
    </message>
    <message id="productTourLesenConfigTitle">
        <source>Richte deine Sitzung ein</source>
        <translation>Préparez votre séance</translation>
    </message>
    <message id="productTourLesenConfigDescription">
        <source>Wähle Übungs- oder Zeitmodus und sieh dir deinen Verlauf an. Starte dann die Übung.</source>
        <translation>Choisissez le mode entraînement ou minuté et consultez votre historique. Puis lancez l&apos;exercice.</translation>
    </message>
    <message id="productTourLesenExerciseTitle">
        <source>Antworten und prüfen</source>
        <translation>Répondez et validez</translation>
    </message>
    <message id="productTourLesenExerciseDescription">
        <source>Lies die Texte, beantworte die Fragen und prüfe deine Antworten mit dieser Schaltfläche. Während dieser Tour wird nichts gespeichert.</source>
        <translation>Lisez les textes, répondez aux questions, puis utilisez ce bouton pour vérifier vos réponses. Pendant ce tour, rien n&apos;est enregistré.</translation>
    </message>
    <message id="productTourSchreibenIntroTitle">
        <source>Das Modul Schreiben</source>
        <translation>Le module Expression écrite</translation>
    </message>
    <message id="productTourSchreibenIntroDescription">
        <source>Beim Schreiben trainierst du deutsche Texte: E-Mails, Beiträge oder kurze Texte. Das ist der Schreibteil der Prüfung.</source>
        <translation>L&apos;expression écrite vous entraîne à rédiger en allemand : e-mails, contributions ou textes courts. C&apos;est la partie écriture de l&apos;examen.</translation>
    </message>
    <message id="productTourSchreibenTypeTitle">
        <source>Wähle einen Übungstyp</source>
        <translation>Choisissez un type d&apos;exercice</translation>
    </message>
    <message id="productTourSchreibenTypeDescription">
        <source>Jeder Typ entspricht einem Teil der Schreibprüfung. Wähle einen, um zu sehen, wie eine Sitzung vorbereitet wird.</source>
        <translation>Chaque type correspond à une partie de l&apos;examen d&apos;écriture. Choisissez-en un pour voir comment une séance se prépare.</translation>
    </message>
    <message id="productTourSchreibenConfigTitle">
        <source>Bereite deine Sitzung vor</source>
        <translation>Préparez votre séance</translation>
    </message>
    <message id="productTourSchreibenConfigDescription">
        <source>Wähle Übungs- oder Zeitmodus und sieh dir deinen Verlauf an. Starte dann die Übung.</source>
        <translation>Choisissez le mode entraînement ou minuté et consultez votre historique. Puis lancez l&apos;exercice.</translation>
    </message>
    <message id="productTourSchreibenExerciseTitle">
        <source>Schreiben und prüfen</source>
        <translation>Rédigez et validez</translation>
    </message>
    <message id="productTourSchreibenExerciseDescription">
        <source>Lies die Aufgabe, gib deinen Text ein und prüfe ihn mit dieser Schaltfläche. Während dieser Tour wird nichts gespeichert (im Demo-Modus kann außerhalb der Tour ein Kontingent gelten).</source>
        <translation>Lisez la consigne, saisissez votre texte, puis utilisez ce bouton pour le faire corriger. Pendant ce tour, rien n&apos;est enregistré (en démo, un quota peut s&apos;appliquer hors tour).</translation>
    </message>
    <message id="productTourSprachbausteineIntroTitle">
        <source>Modul Grammatik im Kontext</source>
        <translation>Le module Grammaire en contexte</translation>
    </message>
    <message id="productTourSprachbausteineIntroDescription">
        <source>Grammatik im Kontext trainiert die richtige Wortwahl im Lückentext. Das ist der angewandte Grammatikteil der Prüfung.</source>
        <translation>La grammaire en contexte vous entraîne à choisir le bon mot dans un texte à trous (Lückentext). C&apos;est la partie grammaire appliquée de l&apos;examen.</translation>
    </message>
    <message id="productTourSprachbausteineTypeTitle">
        <source>Übungstyp wählen</source>
        <translation>Choisissez un type d&apos;exercice</translation>
    </message>
    <message id="productTourSprachbausteineTypeDescription">
        <source>Jeder Typ entspricht einem Prüfungsteil. Wähle einen, um zu sehen, wie eine Sitzung vorbereitet wird.</source>
        <translation>Chaque type correspond à une partie de l&apos;examen. Choisissez-en un pour voir comment une séance se prépare.</translation>
    </message>
    <message id="productTourSprachbausteineConfigTitle">
        <source>Sitzung vorbereiten</source>
        <translation>Préparez votre séance</translation>
    </message>
    <message id="productTourSprachbausteineConfigDescription">
        <source>Wähle Trainings- oder Zeitmodus und sieh dir deinen Verlauf an. Dann starte die Übung.</source>
        <translation>Choisissez le mode entraînement ou minuté et consultez votre historique. Puis lancez l&apos;exercice.</translation>
    </message>
    <message id="productTourSprachbausteineExerciseTitle">
        <source>Antworten und prüfen</source>
        <translation>Répondez et validez</translation>
    </message>
    <message id="productTourSprachbausteineExerciseDescription">
        <source>Fülle die Lücken aus und prüfe deine Antworten mit dieser Schaltfläche. Während dieser Tour wird nichts gespeichert.</source>
        <translation>Complétez les trous, puis utilisez ce bouton pour vérifier vos réponses. Pendant ce tour, rien n&apos;est enregistré.</translation>
    </message>
    <message id="productTourScoreTitle">
        <source>Dein Ergebnis</source>
        <translation>Votre résultat</translation>
    </message>
    <message id="productTourScoreDescription">
        <source>Nach dem Prüfen erscheinen hier deine Note und die Korrektur. So verfolgst du deinen Fortschritt, Übung für Übung.</source>
        <translation>Après validation, votre note et le corrigé s&apos;affichent ici. C&apos;est ainsi que vous suivez vos progrès, exercice après exercice.</translation>
    </message>
    <message id="productTourResultPreview">
        <source>Ergebnisvorschau</source>
        <translation>Aperçu du résultat</translation>
    </message>
    <message id="productTourScoreSprachbausteineLabel">
        <source>Sprachbausteine</source>
        <translation>Grammaire en contexte</translation>
    </message>
    <message id="speakingPeerRetry">
        <source>Wiederholen</source>
        <translation>Réessayer</translation>
    </message>
    <message id="speakingPeerExpiryWarning">
        <source>Diese Sitzung läuft in weniger als 5 Minuten ab.</source>
        <translation>Cette session expire dans moins de 5 minutes.</translation>
    </message>
    <message id="speakingPeerHostBackLabel">
        <source>Sprechen</source>
        <translation>Parler</translation>
    </message>
    <message id="speakingPeerHostRoomOpenTitle">
        <source>Ihr Raum ist geöffnet</source>
        <translation>Votre salle est ouverte</translation>
    </message>
    <message id="speakingPeerHostShareCodeHint">
        <source>Teilen Sie diesen Code. Sobald Ihr Partner eintritt, startet die Prüfung für Sie beide.</source>
        <translation>Partagez ce code. Dès que votre partenaire entre, l'épreuve démarre pour vous deux.</translation>
    </message>
    <message id="speakingPeerRoomIdLabel">
        <source>Raum-ID</source>
        <translation>Identifiant de salle</translation>
    </message>
    <message id="speakingPeerCopyInviteLink">
        <source>Einladungslink kopieren</source>
        <translation>Copier le lien d'invitation</translation>
    </message>
    <message id="speakingPeerCopyCode">
        <source>Code kopieren</source>
        <translation>Copier le code</translation>
    </message>
    <message id="speakingPeerRoomCodeCopied">
        <source>Raumcode kopiert</source>
        <translation>Code de salle copié</translation>
    </message>
    <message id="speakingPeerWaitingForPartner">
        <source>Warten auf Ihren Partner…</source>
        <translation>En attente de votre partenaire…</translation>
    </message>
    <message id="speakingPeerTalkWithSivraWhileWaiting">
        <source>Mit Sivra sprechen während Sie warten</source>
        <translation>Parler avec Sivra en attendant</translation>
    </message>
    <message id="speakingPeerCloseRoom">
        <source>Raum schließen</source>
        <translation>Fermer la salle</translation>
    </message>
    <message id="speakingPeerPartnerDemoLabel">
        <source>Partner (Demo)</source>
        <translation>Partenaire (démo)</translation>
    </message>
    <message id="speakingPeerPartnerJoinedSession">
        <source>%1 ist der Sitzung beigetreten.</source>
        <translation>%1 a rejoint la session.</translation>
    </message>
    <message id="speakingPeerWaitingSivraPromptTitle">
        <source>Noch kein Partner?</source>
        <translation>Personne encore disponible ?</translation>
    </message>
    <message id="speakingPeerWaitingSivraPromptBody">
        <source>Sie können weiter auf Ihren Partner warten oder mit Sivra üben, ohne diesen Raum zu verlassen.</source>
        <translation>Vous pouvez continuer d'attendre votre partenaire, ou pratiquer avec Sivra sans quitter cette salle.</translation>
    </message>
    <message id="speakingPeerKeepWaiting">
        <source>Weiter warten</source>
        <translation>Continuer d'attendre</translation>
    </message>
    <message id="speakingPeerPracticeWithSivra">
        <source>Mit Sivra üben</source>
        <translation>Pratiquer avec Sivra</translation>
    </message>
    <message id="speakingPeerInviteLinkCopied">
        <source>Einladungslink kopiert</source>
        <translation>Lien d'invitation copié</translation>
    </message>
    <message id="speakingPeerJoinIntro">
        <source>Haben Sie einen Code erhalten? Geben Sie ihn hier ein, um dem Raum beizutreten.</source>
        <translation>Vous avez reçu un code ? Entrez-le ici pour rejoindre la salle.</translation>
    </message>
    <message id="speakingPeerRoomIdHint">
        <source>Raum-ID aus dem Einladungslink einfügen</source>
        <translation>Collez l'identifiant de salle du lien d'invitation</translation>
    </message>
    <message id="speakingPeerJoinSession">
        <source>Sitzung beitreten</source>
        <translation>Rejoindre la session</translation>
    </message>
    <message id="speakingPeerLookingForPartner">
        <source>Partner wird gesucht…</source>
        <translation>Recherche d'un partenaire…</translation>
    </message>
    <message id="speakingPeerCancelSearch">
        <source>Suche abbrechen</source>
        <translation>Annuler la recherche</translation>
    </message>
    <message id="speakingPeerCodeRequired">
        <source>Sitzungscode ist erforderlich.</source>
        <translation>Le code de session est requis.</translation>
    </message>
    <message id="speakingPeerHostNotPresent">
        <source>Der Gastgeber ist noch nicht im Raum.</source>
        <translation>L'hôte n'est pas encore dans la salle.</translation>
    </message>
    <message id="speakingPeerLeaveHostedRoomTitle">
        <source>Ihren Raum verlassen?</source>
        <translation>Quitter votre salle ?</translation>
    </message>
    <message id="speakingPeerLeaveHostedRoomMessage">
        <source>Sie sind Gastgeber eines offenen Raums. Wenn Sie diesem Raum beitreten, wird Ihr Raum geschlossen.</source>
        <translation>Vous animez une salle ouverte. Si vous rejoignez cette salle, la vôtre sera fermée.</translation>
    </message>
    <message id="speakingPeerLeaveHostedRoomAction">
        <source>Diesem Raum beitreten</source>
        <translation>Rejoindre cette salle</translation>
    </message>
    <message id="speakingPeerStayInHostedRoom">
        <source>In meinem Raum bleiben</source>
        <translation>Rester dans ma salle</translation>
    </message>
    <message id="errorGeneric">
        <source>Etwas ist schiefgelaufen. Bitte versuchen Sie es erneut.</source>
        <translation>Une erreur est survenue. Réessayez.</translation>
    </message>
</context>
</TS>
