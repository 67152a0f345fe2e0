-- Version 16: Brazil's municipalities with their four-digit declaration codes and their national
-- seven-digit codes, so that an agency's neighbourhoods, addresses, yearly declaration and
-- contributions file find their town without typing it in. The rows
-- come from the list built into the program (schema/data/municipios.tsv), added by the upgrade in
-- this step's transaction before this script; the agency's own rows stay as they are.
UPDATE parametrizacaos SET versaobancodados = '16' WHERE id = 1;
